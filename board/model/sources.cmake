list(APPEND BOARD_SOURCES
  model/BoardObject.cpp
  model/PageGeometry.cpp
)
list(APPEND BOARD_TESTS
  model/PageGeometryTest.cpp
)
