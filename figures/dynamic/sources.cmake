# Files of figures/dynamic (dynamic shapes and their companions), relative to figures/.
list(APPEND FIGURES_SOURCES
  dynamic/AngleMarks.cpp
  dynamic/DashPattern.cpp
  dynamic/LinkedGeometry.cpp
  dynamic/MagneticSnap.cpp
  dynamic/RevolutionSolids.cpp
  dynamic/ShapeCatalog.cpp
  dynamic/ShapeDisplay.cpp
  dynamic/ShapeEdits.cpp
  dynamic/ShapeFactory.cpp
  dynamic/ShapeModel.cpp
  dynamic/ShapeProjection.cpp
  dynamic/SolidModels.cpp
)
list(APPEND FIGURES_TESTS
  dynamic/ShapeFactoryTest.cpp
  dynamic/ShapeProjectionTest.cpp
  dynamic/ShapeDisplayTest.cpp
  dynamic/LinkedGeometryTest.cpp
  dynamic/ShapeEditsTest.cpp
)
