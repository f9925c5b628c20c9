# Reading of problem statements: files added after the first list, and the tests of the
# intents' clean-up.
list(APPEND FIGURES_SOURCES
  problem/BracketNotes.cpp
  problem/ShapeComparisons.cpp
)
list(APPEND FIGURES_TESTS
  problem/IntentPostProcessTest.cpp
)
