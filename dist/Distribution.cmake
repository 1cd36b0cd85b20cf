# Fills in the files of dist/ for installation from the facts set in CMakeLists.txt: the desktop entry,
# the software centre's entry, the manual page, and the Debian copyright file and changelog.
set(KICKABOUT_DIST ${CMAKE_CURRENT_BINARY_DIR}/dist)

# kickabout_template(NAME VARIABLE): dist/NAME with @NAME@ filled in; a first line that starts with '#'
# is a note for developers and is left out.
function(kickabout_template name variable)
  set(template ${CMAKE_CURRENT_SOURCE_DIR}/dist/${name})
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${template})
  file(READ ${template} text)
  string(REGEX REPLACE "^#[^\n]*\n" "" text "${text}")
  string(CONFIGURE "${text}" text @ONLY)
  set(${variable} "${text}" PARENT_SCOPE)
endfunction()

# kickabout_write(NAME TEXT): writes the text to dist/NAME in the build folder, touching it only when
# the text changes.
function(kickabout_write name text)
  set(draft ${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/dist/${name})
  file(WRITE ${draft} "${text}")
  configure_file(${draft} ${KICKABOUT_DIST}/${name} COPYONLY)
endfunction()

# kickabout_gzip(NAME): dist/NAME.gz, compressed as Debian wants it: at the highest level, without
# the file's name and time, so that the same text always gives the same bytes.
function(kickabout_gzip name)
  add_custom_command(OUTPUT ${KICKABOUT_DIST}/${name}.gz
    COMMAND gzip -9nkf ${KICKABOUT_DIST}/${name}
    DEPENDS ${KICKABOUT_DIST}/${name}
    VERBATIM)
endfunction()

# Escapes the characters that XML reserves.
function(kickabout_xml_escape text variable)
  string(REPLACE "&" "&amp;" text "${text}")
  string(REPLACE "<" "&lt;" text "${text}")
  string(REPLACE ">" "&gt;" text "${text}")
  set(${variable} "${text}" PARENT_SCOPE)
endfunction()

# The release date in ISO form (YYYY-MM-DD) from the changelog's form ("Wed, 16 Dec 2026 ...").
string(REGEX MATCH "^[A-Za-z]+, ([0-9]+) ([A-Za-z]+) ([0-9]+) " date_match "${KICKABOUT_RELEASE_DATE}")
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND months "${CMAKE_MATCH_2}" month_index)
if(NOT date_match OR month_index LESS 0)
  message(FATAL_ERROR "KICKABOUT_RELEASE_DATE is not a date such as 'Wed, 16 Dec 2026 12:00:00 +0000'")
endif()
set(day ${CMAKE_MATCH_1})
set(year ${CMAKE_MATCH_3})
math(EXPR month "${month_index} + 1")
string(REGEX REPLACE "^([0-9])$" "0\\1" month "${month}")
string(REGEX REPLACE "^([0-9])$" "0\\1" day "${day}")
set(KICKABOUT_RELEASE_ISO_DATE "${year}-${month}-${day}")

# The long description: plain paragraphs for the package, <p> elements for the software centre.
kickabout_template(description.txt KICKABOUT_DESCRIPTION)
string(STRIP "${KICKABOUT_DESCRIPTION}" KICKABOUT_DESCRIPTION)
kickabout_xml_escape("${KICKABOUT_DESCRIPTION}" description_xml)
string(REPLACE "\n\n" "</p>\n    <p>" description_xml "${description_xml}")
set(KICKABOUT_DESCRIPTION_XML "    <p>${description_xml}</p>")
kickabout_xml_escape("${KICKABOUT_SUMMARY}" KICKABOUT_SUMMARY_XML)

# The copyright line and the licence's text from LICENSE, the text in the copyright file's layout:
# every line indented by a space, and a blank line written as a full stop.
file(READ ${CMAKE_CURRENT_SOURCE_DIR}/LICENSE licence)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/LICENSE)
if(NOT licence MATCHES "Copyright \\(c\\) ([^\n]+)\n\n(.+)$")
  message(FATAL_ERROR "LICENSE has no line 'Copyright (c) YEAR HOLDER' followed by the licence's text")
endif()
set(KICKABOUT_COPYRIGHT "${CMAKE_MATCH_1}")
string(STRIP "${CMAKE_MATCH_2}" licence_text)
string(REPLACE "\n\n" "\n.\n" licence_text "${licence_text}")
string(REPLACE "\n" "\n " licence_text "${licence_text}")
set(KICKABOUT_LICENCE_TEXT " ${licence_text}")

file(MAKE_DIRECTORY ${KICKABOUT_DIST})
foreach(name kickabout.desktop kickabout.6 copyright changelog)
  kickabout_template(${name} text)
  kickabout_write(${name} "${text}")
endforeach()
kickabout_template(kickabout.metainfo.xml text)
kickabout_write(${KICKABOUT_APPSTREAM_ID}.metainfo.xml "${text}")
kickabout_gzip(kickabout.6)
kickabout_gzip(changelog)
add_custom_target(kickabout-documents ALL DEPENDS ${KICKABOUT_DIST}/kickabout.6.gz ${KICKABOUT_DIST}/changelog.gz)
