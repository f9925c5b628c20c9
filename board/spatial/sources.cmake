list(APPEND BOARD_SOURCES
  spatial/ObjectGrid.cpp
  spatial/SpatialIndex.cpp
  spatial/StrokeTrace.cpp
)
list(APPEND BOARD_TESTS
  spatial/SpatialIndexTest.cpp
)
