#pragma once

#include <QObject>
#include <QStringList>

#include <functional>

// Takes files dropped on a window and on the widgets it watches: a drag of
// local files is accepted anywhere on them (an edit box too, which would
// otherwise take the file's name as text), and the files are handed on once
// the drop has ended, so that the program that dragged them is not kept
// waiting. Drags of anything else go on as before.
class WordFileDrops final : public QObject
{
    Q_OBJECT
public:
    using Receiver = std::function<void(const QStringList &paths)>;

    // Watches `window` (which then accepts drops) and every widget in
    // `alsoOn`; dropped files go to `receiver`.
    WordFileDrops(QWidget *window, const QList<QWidget *> &alsoOn, Receiver receiver);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Receiver m_receiver;
};
