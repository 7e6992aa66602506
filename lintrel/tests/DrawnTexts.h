// What a layout test reads back from a fixed-metrics draw: each text with its place.
#ifndef LINTREL_TESTS_DRAWNTEXTS_H
#define LINTREL_TESTS_DRAWNTEXTS_H

#include <string>
#include <vector>

#include "FixedMetricsDC.h"

// A drawn text as "text@left,top".
inline std::string placed(const CDC::Drawn &t)
{
    return t.text.toStdString() + "@" + std::to_string(t.rect.left) + "," +
           std::to_string(t.rect.top);
}

// The texts a draw recorded, each as placed() gives it.
inline std::vector<std::string> placedTexts(const zktest::FixedMetricsDC &dc)
{
    std::vector<std::string> out;
    for (const CDC::Drawn &t : dc.texts())
        out.push_back(placed(t));
    return out;
}

// The texts alone, without their places.
inline std::vector<std::string> textsOnly(const std::vector<std::string> &placedTexts)
{
    std::vector<std::string> out;
    for (const std::string &s : placedTexts)
        out.push_back(s.substr(0, s.find('@')));
    return out;
}

#endif
