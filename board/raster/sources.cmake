list(APPEND BOARD_SOURCES
  raster/CapsuleRaster.cpp
  raster/RasterTarget.cpp
)
