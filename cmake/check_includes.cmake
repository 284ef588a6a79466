# Fails when one of FILES includes a header outside the folders ALLOWED to FLOOR, or when a floor
# other than the platform talks to the system libraries itself.
cmake_minimum_required(VERSION 3.25)

list(JOIN ALLOWED "|" allowed)
foreach(file IN LISTS FILES)
    file(STRINGS ${file} includes REGEX "^#include ")
    foreach(line IN LISTS includes)
        if(line MATCHES "\"" AND (line MATCHES "\\.\\./" OR NOT line MATCHES "\"(${allowed})/"))
            message(SEND_ERROR "${file}: ${line} points upward from the floor \"${FLOOR}\"")
        elseif(NOT FLOOR STREQUAL "platform" AND line MATCHES "<(SDL|curl/|libsecret/)")
            message(SEND_ERROR "${file}: only the platform may ${line}")
        endif()
    endforeach()
endforeach()
