# Dynamic geometry on the board: the bridge to the figure engine (link sync, snaps), shape picking
# and shape commands. The drawers sit in render/, the tools in tools/.
list(APPEND BOARD_SOURCES
  dynamic/ShapeCommands.cpp
  dynamic/ShapePicking.cpp
)
