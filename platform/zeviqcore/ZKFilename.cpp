// Text operations on file paths: parts, joins and extensions.
#include "zeviq/ZKFilename.h"

namespace zeviq {

namespace {

// Works on the text alone and never asks the file system whether a path exists. Splitting rests on
// the last separator, and the extension is sought only in the last level, so a dot in a folder
// name does not count.
int lastSeparator(const ZKString &path) { return path.findLast(u'/'); }

} // namespace

ZKString ZKFilename::dirname(const ZKString &path)
{
    int p = lastSeparator(path);
    if (p < 0)
        return ZKString();
    // Separators directly before the last level belong to neither part.
    int end = p;
    // Both "/a//b" and "/a/b" give "/a". Stepping back to the start means the parent is the root.
    while (end > 0 && path[end - 1] == u'/')
        --end;
    return end == 0 ? ZKString("/") : path.left(end);
}

ZKString ZKFilename::basename(const ZKString &path) { return path.mid(lastSeparator(path) + 1); }

ZKString ZKFilename::nameWithoutExtension(const ZKString &path)
{
    ZKString name = basename(path);
    int dot = name.findLast(u'.');
    // A dot in first place does not start an extension: ".profile" is all name.
    return dot > 0 ? name.left(dot) : name;
}

ZKString ZKFilename::extension(const ZKString &path)
{
    ZKString name = basename(path);
    int dot = name.findLast(u'.');
    return dot > 0 ? name.mid(dot + 1) : ZKString();
}

bool ZKFilename::isAbsolute(const ZKString &path) { return path.startsWith("/"); }

// Joins with exactly one separator, so "a/" and "/b" give "a/b". An absolute second path does not
// replace the first.
ZKString ZKFilename::concatPaths(const ZKString &first, const ZKString &second, int /*type*/)
{
    if (first.isEmpty())
        return second;
    if (second.isEmpty())
        return first;
    ZKString head = first;
    while (head.length() > 1 && head.endsWith("/"))
        head.truncate(head.length() - 1);
    int skip = 0;
    while (skip < second.length() && second[skip] == u'/')
        ++skip;
    if (head == "/")
        return head + second.mid(skip);
    return head + u'/' + second.mid(skip);
}

// Drops "." levels but keeps ".." as it stands. A relative path with nothing left becomes ".".
ZKString ZKFilename::fix(const ZKString &path, int /*type*/)
{
    if (path.isEmpty())
        return path;
    const bool absolute = isAbsolute(path);
    ZKString out;
    for (const ZKString &level : path.split(u'/', false)) {
        if (level == ".")
            continue;
        if (!out.isEmpty())
            out += u'/';
        out += level;
    }
    if (absolute)
        return ZKString("/") + out;
    return out.isEmpty() ? ZKString(".") : out;
}

} // namespace zeviq
