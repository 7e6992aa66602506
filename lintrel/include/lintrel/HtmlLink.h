// Where a link in the HTML label may lead: web and mail addresses go to the desktop's handler,
// files only from the program's help folders and its report files; nothing is ever run.
#ifndef LINTREL_HTMLLINK_H
#define LINTREL_HTMLLINK_H

#include <functional>
#include <vector>

#include <QUrl>

#include "zeviq/ZKString.h"

// What opens an address: the desktop's handler unless a test put its own in place.
using HtmlLinkOpener = std::function<bool(const QUrl &)>;
// Replaces the opener (an empty one restores the desktop's) and returns the previous one.
HtmlLinkOpener setHtmlLinkOpener(HtmlLinkOpener opener);

// The folders whose files a link may open, at any depth: those set (an empty list goes back
// to the default), else the help folders of the main program's configuration. Report files
// ("report*.zkrpt" in the system's temporary folder) may always be opened.
void setHtmlLinkFolders(std::vector<zeviq::ZKString> folders);
std::vector<zeviq::ZKString> htmlLinkFolders();

// The address a target stands for: http, https and mailto as they are, an allowed file as
// a local file address keeping its anchor or query; empty for anything else.
QUrl htmlLinkUrl(const zeviq::ZKString &target);
// Hands the target's address to the opener; anything else is logged and ignored. True when
// it was handed on and the opener took it.
bool openHtmlLink(const zeviq::ZKString &target);

#endif
