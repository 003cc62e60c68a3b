# Included at install time around the launcher's installation: makes the
# launcher known to "Open With" by refreshing its folder's MIME cache, while
# keeping every HTML type's default application as it was. Where the
# refreshed cache (or the launcher itself) would make KivoPro the default in
# place of another program, that program is written down as the user's
# choice again. Nothing is done when installing into a staging folder
# (DESTDIR): the packaging system's triggers do this there.
set(kivo_types text/html application/xhtml+xml)
find_program(kivo_update_db update-desktop-database)
find_program(kivo_xdg_mime xdg-mime)

function(kivo_staged out)
  if(DEFINED ENV{DESTDIR} AND NOT "$ENV{DESTDIR}" STREQUAL "")
    set(${out} TRUE PARENT_SCOPE)
  else()
    set(${out} FALSE PARENT_SCOPE)
  endif()
endfunction()

function(kivo_default type out)
  set(value "")
  if(kivo_xdg_mime)
    execute_process(COMMAND ${kivo_xdg_mime} query default ${type}
                    OUTPUT_VARIABLE value OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  endif()
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

# Before the launcher is installed: the defaults as they stand.
macro(kivo_note_defaults)
  foreach(kivo_type IN LISTS kivo_types)
    kivo_default(${kivo_type} kivo_before_${kivo_type})
  endforeach()
endmacro()

# After: register the launcher and keep the noted defaults.
function(kivo_register_launcher apps entry)
  kivo_staged(staged)
  if(staged OR NOT kivo_update_db)
    return()
  endif()
  execute_process(COMMAND ${kivo_update_db} -q "${apps}" ERROR_QUIET)
  foreach(type IN LISTS kivo_types)
    kivo_default(${type} after)
    set(before "${kivo_before_${type}}")
    if(after STREQUAL "${entry}" AND NOT before STREQUAL "" AND NOT before STREQUAL "${entry}")
      message(STATUS "Keeping ${before} as the default application for ${type}")
      execute_process(COMMAND ${kivo_xdg_mime} default ${before} ${type} ERROR_QUIET)
    endif()
  endforeach()
endfunction()
