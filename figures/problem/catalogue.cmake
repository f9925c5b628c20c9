# Rule families of the plane catalogue added after the first list.
list(APPEND FIGURES_SOURCES
  problem/PlaneRulesCircleSets.cpp
  problem/PlaneRulesFeet.cpp
  problem/PlaneRulesMeets.cpp
  problem/PlaneRulesPlacement.cpp
  problem/PlaneRulesSecants.cpp
  problem/PlaneRulesTangents.cpp
)
list(APPEND FIGURES_TESTS problem/PlaneRuleCatalogueTest.cpp)
