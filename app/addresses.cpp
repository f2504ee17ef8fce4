/*
 * Builds file addresses for the game's pages in the pages folder that locations() reports, and
 * gives one fixed short address for the caption.
 */
#include "app/addresses.h"

#include "platform/locations.h"

#include <QDir>

namespace {

QUrl pageAddress(const QString &fileName)
{
    // locations() is read on every call, so nothing is cached here.
    return QUrl::fromLocalFile(QDir(locations().pagesFolder()).filePath(fileName));
}

} // namespace

QUrl bannerPageAddress()
{
    return pageAddress(QStringLiteral("banner.html"));
}

QUrl homePageAddress()
{
    return pageAddress(QStringLiteral("home.html"));
}

QUrl supportPageAddress()
{
    return pageAddress(QStringLiteral("support.html"));
}

QString homePageShortAddress()
{
    return QStringLiteral("caici/home.html");
}
