# Writes the page's service worker (cmake -P): SOURCE with @SITE_DIGEST@
# replaced by a digest of every file of the site in SITE, so that a changed
# site gets a new cache and the browser drops the old one.
file(GLOB files LIST_DIRECTORIES false ${SITE}/*)
list(SORT files)
set(digests "")
foreach(file ${files})
  get_filename_component(name ${file} NAME)
  if(NOT name STREQUAL "sw.js")
    file(SHA256 ${file} digest)
    string(APPEND digests "${name} ${digest}\n")
  endif()
endforeach()
string(SHA256 SITE_DIGEST "${digests}")
string(SUBSTRING ${SITE_DIGEST} 0 16 SITE_DIGEST)
configure_file(${SOURCE} ${OUTPUT} @ONLY)
