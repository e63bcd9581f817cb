# Shows that the link check of DocLinks.cmake catches what it is for: each
# fixture folder under fixtures/ is a README.md with a docs/ beside it, and
# the table says what the check must report for it (nothing for "holds").
#
#   cmake -P DocLinksCases.cmake
cmake_minimum_required(VERSION 3.20)
include(${CMAKE_CURRENT_LIST_DIR}/DocLinks.cmake)

# folder | what the one report must say ("" when every link holds)
set(cases
  "holds|"
  "missing-file|README.md: docs/gone.md: no file docs/gone.md"
  "missing-anchor|README.md: docs/page.md#no-such-heading: no heading #no-such-heading"
  "missing-own-anchor|docs/page.md: #below: no heading #below"
  "repeat-not-there|README.md: docs/page.md#repeat-2: no heading #repeat-2"
  "anchor-of-a-file|README.md: docs/shot.png#top: docs/shot.png has no headings"
  "heading-in-a-fence|README.md: #fenced: no heading #fenced"
  "missing-reference|README.md: docs/rules.md: no file docs/rules.md")

set(failures "")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" case "${case}")
  list(GET case 0 folder)
  list(LENGTH case length)
  set(expected "")
  if(length GREATER 1)
    list(GET case 1 expected)
  endif()
  doc_links_check("${CMAKE_CURRENT_LIST_DIR}/fixtures/${folder}" problems)
  if(NOT problems STREQUAL expected)
    list(APPEND failures "${folder}: expected [${expected}], the check said [${problems}]")
  endif()
endforeach()
if(failures)
  list(JOIN failures "\n  " text)
  message(FATAL_ERROR "The link check is wrong on its fixtures:\n  ${text}")
endif()
message(STATUS "The link check reports each fixture's broken link, and none where all hold")
