#include "windows/main/banner.h"

#include <QTextBrowser>

namespace {

// Medium text size: the browser's own default of 16 pixels at 100 % zoom.
constexpr int mediumTextPixels = 16;

// The light view has no CSS layout: its text starts at the corner of the
// view, which the main window's strips cover, so the margins move it to where
// the page's box begins (16, 22); the document margin stands for the box's
// padding. The page's gradient is beyond it too; the base colour is the
// gradient's middle so that the white title reads.
class LightBannerView final : public QTextBrowser
{
public:
    explicit LightBannerView(QWidget *parent)
        : QTextBrowser(parent)
    {
        setViewportMargins(16, 22, 0, 0);
    }
};

} // namespace

QWidget *createLightBannerView(const QUrl &address, QWidget *parent)
{
    auto *view = new LightBannerView(parent);
    view->setFrameShape(QFrame::NoFrame);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setTabChangesFocus(true);
    view->setOpenLinks(false);
    QPalette palette = view->palette();
    palette.setColor(QPalette::Base, QColor(0xff, 0x8a, 0x4c));
    palette.setColor(QPalette::Text, Qt::white);
    view->setPalette(palette);
    QFont font = view->font();
    font.setPixelSize(mediumTextPixels);
    view->document()->setDefaultFont(font);
    view->setSource(address);
    view->document()->setDocumentMargin(10);
    return view;
}
