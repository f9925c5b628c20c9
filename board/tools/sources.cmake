list(APPEND BOARD_SOURCES
  tools/AngleBuilderTool.cpp
  tools/CropTool.cpp
  tools/EraserTool.cpp
  tools/LaserTool.cpp
  tools/PenTool.cpp
  tools/PointBuilderTool.cpp
  tools/PointerEvent.cpp
  tools/PressureCurve.cpp
  tools/SegmentBuilderTool.cpp
  tools/ShapeTool.cpp
  tools/SnapIndicator.cpp
  tools/StrokeCapture.cpp
  tools/StrokeCutter.cpp
  tools/StrokeFinish.cpp
)
