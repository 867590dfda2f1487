# 64-bit Windows: the same programs and tests, run under Wine's 64-bit
# loader, so machines whose kernel cannot execute 32-bit code test them too.
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(ORVANTA_MINGW_TRIPLE x86_64-w64-mingw32)
set(ORVANTA_WINE_LOADER /usr/lib/wine/wine64)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-posix.cmake)
