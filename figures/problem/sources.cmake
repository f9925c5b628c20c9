# Files of figures/problem, relative to figures/.
list(APPEND FIGURES_SOURCES
  problem/AccentRestorer.cpp
  problem/ClauseSplitter.cpp
  problem/IntentPostProcess.cpp
  problem/ModeDetector.cpp
  problem/PlaneRule.cpp
  problem/PlaneRuleCatalogue.cpp
  problem/PlaneRulesCircles.cpp
  problem/PlaneRulesConditions.cpp
  problem/PlaneRulesLines.cpp
  problem/PlaneRulesPoints.cpp
  problem/PlaneRulesRays.cpp
  problem/PlaneRulesShapes.cpp
  problem/PlaneRulesNotable.cpp
  problem/PlaneRulesTransforms.cpp
  problem/PointConditions.cpp
  problem/ProblemNormalizer.cpp
  problem/ProblemTextEngine.cpp
  problem/TextRepairs.cpp
  problem/TriangleMetrics.cpp
  problem/VietnameseFold.cpp
)
list(APPEND FIGURES_TESTS
  problem/CorpusPredicates.cpp
  problem/ProblemReadingTest.cpp
  problem/ProblemEngineTest.cpp
  problem/ProblemCorpusTest.cpp
  problem/ReadAndDrawTest.cpp
)

# Rule catalogue files and reading (text repair) files added later are listed in their own
# lists so that work on the two halves never edits the same file.
foreach(extra catalogue reading)
  if(EXISTS ${CMAKE_CURRENT_LIST_DIR}/${extra}.cmake)
    include(${CMAKE_CURRENT_LIST_DIR}/${extra}.cmake)
  endif()
endforeach()
