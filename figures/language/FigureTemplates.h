// Ready figures (pyramids, prisms, Oxy frames, ...) as figure code.
#pragma once

#include <span>
#include <string_view>

namespace brivo::figures {

struct FigureTemplate {
    const char* id;
    const char* group; // "oxy", "oxyz", "3d" or "2d"
    const char* label; // UTF-8, shown to the teacher
    const char* code;  // UTF-8 figure code, one statement per line
};

std::span<const FigureTemplate> figureTemplates();
const FigureTemplate* findFigureTemplate(std::string_view id);

} // namespace brivo::figures
