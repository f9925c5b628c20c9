list(APPEND BOARD_SOURCES
  tools/select/GroupDrag.cpp
  tools/select/LassoTool.cpp
  tools/select/SelectTool.cpp
  tools/select/ShapeGesture.cpp
  tools/select/ShapeHandles.cpp
)
