# The product's identity: names, version, the ids of the markers by which the programs see
# each other running, and the engine's codec ids. Written here once; every program and
# library reads it from the generated header "ksidentity/identity.h", which the common
# library (the one every target links) carries in its include root.
set(KS_PRODUCT_NAME "Z.EROROV")
# The product's name as people read it (the application's name for screen readers).
set(KS_PRODUCT_DISPLAY_NAME "Kavro Solvek")
set(KS_BRAND_NAME "KAVRO VOZAZE")
set(KS_COMPANY_NAME "Kavro Telecom")
set(KS_CLIENT_VERSION "5.15.1" CACHE STRING "The client's version text")
string(REGEX MATCH "^[0-9]+\\.[0-9]+" KS_CLIENT_SHORT_VERSION "${KS_CLIENT_VERSION}")

# Markers of a running client and watchdog (a semaphore and a shared segment each); the user's
# id is appended when they are used.
set(KS_MARKER_PREFIX "Kavro-Solvek-")
set(KS_CLIENT_SEMAPHORE_ID "{08E4B828-28BA-4FC5-AA46-D8CFFF46ACE9}")
set(KS_CLIENT_SEGMENT_ID "{11BA3141-FA8A-4E67-B176-8467F290049F}")
set(KS_WATCHDOG_SEMAPHORE_ID "{35341DD7-8180-48F7-9C91-127AC812D8B8}")
set(KS_WATCHDOG_SEGMENT_ID "{C2BB2F08-0D6B-44D5-A922-785EB401B1CE}")

# The engine's codec ids the settings name.
set(KS_CODEC_OPUS "opus/48000/2")
set(KS_CODEC_PCMA "PCMA/8000/1")
set(KS_CODEC_PCMU "PCMU/8000/1")
set(KS_CODEC_G729 "G729/8000/1")

configure_file(${CMAKE_CURRENT_LIST_DIR}/identity.h.in
    ${CMAKE_BINARY_DIR}/include/kscommon/ksidentity/identity.h @ONLY)
