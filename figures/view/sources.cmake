# Files of figures/view, relative to figures/.
list(APPEND FIGURES_SOURCES
  view/DisplayListPainter.cpp
  view/FigureDrag.cpp
  view/FigureFillRegion.cpp
  view/FigureHitTest.cpp
  view/FigureSnap.cpp
  view/FigureNumberFormat.cpp
  view/FigureProjector.cpp
  view/FigureRenderer.cpp
  view/FigureRendererAxes.cpp
  view/FigureRendererCurves.cpp
  view/SegmentVisibility.cpp
  view/TextPathCache.cpp
  view/ViewportClip.cpp
)
list(APPEND FIGURES_TESTS
  view/FigurePickingTest.cpp
  view/FigureRendererTest.cpp
  view/TextPathCacheTest.cpp
  view/ViewportClipTest.cpp
)
