// Paints a figure display list with QPainter.
#pragma once

#include "figures/view/DisplayList.h"

class QPainter;

namespace brivo::figures {

// Texts need a QGuiApplication (fonts). The painter's state is restored afterwards.
void paintDisplayList(QPainter& painter, const DisplayList& list);

} // namespace brivo::figures
