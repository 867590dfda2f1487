# Run by CPack's External generator with the installed files staged in
# CPACK_TEMPORARY_DIRECTORY: makes <package name>.msi from orvanta.wxs with
# wixl. wixl-heat lists the phrase folders, so that a new phrase file needs
# no change to the package source.
find_program(WIXL wixl REQUIRED)
find_program(WIXL_HEAT wixl-heat REQUIRED)

set(staged ${CPACK_TEMPORARY_DIRECTORY})
set(voices_wxs ${staged}/../voices.wxs)
file(GLOB_RECURSE phrases RELATIVE ${staged} ${staged}/male/* ${staged}/female/*)
list(SORT phrases)
list(JOIN phrases "\n" phrase_list)
file(WRITE ${staged}/../phrases.txt "${phrase_list}\n")
execute_process(
  COMMAND ${WIXL_HEAT} --var var.ProgramDir --directory-ref INSTALLDIR --component-group Voices
          -p ""
  INPUT_FILE ${staged}/../phrases.txt OUTPUT_FILE ${voices_wxs} COMMAND_ERROR_IS_FATAL ANY)

# wixl finds the files only by paths relative to its working folder.
set(msi ${CPACK_PACKAGE_DIRECTORY}/${CPACK_PACKAGE_FILE_NAME}.msi)
execute_process(
  COMMAND ${WIXL} --arch ${CPACK_ORVANTA_MSI_ARCH} -D Version=${CPACK_PACKAGE_VERSION}
          -D ProgramDir=. -o ${msi} ${CPACK_ORVANTA_WXS} ${voices_wxs}
  WORKING_DIRECTORY ${staged} COMMAND_ERROR_IS_FATAL ANY)
set(CPACK_EXTERNAL_BUILT_PACKAGES ${msi})
