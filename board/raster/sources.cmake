list(APPEND BOARD_SOURCES
  raster/CapsuleRaster.cpp
  raster/RasterTarget.cpp
)
list(APPEND BOARD_TESTS
  raster/CapsuleRasterTest.cpp
)
