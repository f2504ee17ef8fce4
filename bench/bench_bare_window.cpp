// The yardstick for the program's start: a bare Qt window holding one label,
// with the game's name in Chinese so that it pays for the same font as the
// program's windows. bench/startup-bench times both.

#include <QApplication>
#include <QLabel>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QLabel label(QStringLiteral("猜词"));
    label.show();
    return application.exec();
}
