# Run by CPack's External generator with the installed files staged in
# CPACK_TEMPORARY_DIRECTORY: makes <package name>.zip and .msi from them, the
# programs signed first when scripts/package --sign asks for it.
#
# Two builds of one commit give the same zip, byte for byte: every file
# carries the commit's time (SOURCE_DATE_EPOCH, set by scripts/package), and
# the zip lists them in one order with no owner, no extra times and fixed
# permissions. wixl makes the .msi; wixl-heat lists the phrase folders, so
# that a new phrase file needs no change to the package source.
find_program(WIXL wixl REQUIRED)
find_program(WIXL_HEAT wixl-heat REQUIRED)
find_program(ZIP zip REQUIRED)
find_program(MSIBUILD msibuild REQUIRED)
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  message(FATAL_ERROR "SOURCE_DATE_EPOCH is not set: make the packages with scripts/package")
endif()

set(staged ${CPACK_TEMPORARY_DIRECTORY})
set(work ${staged}/..)
set(name ${CPACK_PACKAGE_FILE_NAME})
set(zip ${CPACK_PACKAGE_DIRECTORY}/${name}.zip)
set(msi ${CPACK_PACKAGE_DIRECTORY}/${name}.msi)

# Signs FILE in place with the certificate scripts/package names. The
# password goes to osslsigncode in a file only this user can read, not on a
# command line every user can see.
function(sign file)
  set(password ${work}/sign-password)
  file(WRITE ${password} "")
  file(CHMOD ${password} PERMISSIONS OWNER_READ OWNER_WRITE)
  file(APPEND ${password} "$ENV{ORVANTA_SIGN_PASSWORD}")
  set(timestamp "")
  if(NOT "$ENV{ORVANTA_SIGN_TIMESTAMP_URL}" STREQUAL "")
    set(timestamp -ts $ENV{ORVANTA_SIGN_TIMESTAMP_URL})
  endif()
  execute_process(
    COMMAND osslsigncode sign -pkcs12 $ENV{ORVANTA_SIGN_PFX} -readpass ${password} -h sha256
            -n "Orvanta Pro" ${timestamp} -in ${file} -out ${file}.signed
    OUTPUT_QUIET RESULT_VARIABLE failed)
  file(REMOVE ${password})
  if(failed)
    message(FATAL_ERROR "osslsigncode could not sign ${file}")
  endif()
  file(RENAME ${file}.signed ${file})
endfunction()

set(signing "$ENV{ORVANTA_SIGN}")
if(signing)
  sign(${staged}/Orvanta.exe)
  sign(${staged}/Horalink.exe)
endif()

# The zip unpacks into one folder of the package's name.
set(zip_root ${work}/zip)
file(REMOVE_RECURSE ${zip_root} ${zip})
file(COPY ${staged}/ DESTINATION ${zip_root}/${name})
file(GLOB_RECURSE entries LIST_DIRECTORIES true RELATIVE ${zip_root} ${zip_root}/${name}/*)
list(SORT entries)
set(listed "")
foreach(entry IN LISTS entries)
  if(IS_DIRECTORY ${zip_root}/${entry})
    string(APPEND listed "${entry}/\n")
  else()
    string(APPEND listed "${entry}\n")
  endif()
endforeach()
file(WRITE ${work}/zip-entries.txt "${listed}")
execute_process(COMMAND chmod -R u=rwX,go=rX ${name} WORKING_DIRECTORY ${zip_root}
                COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND find ${name} -exec touch -h -d @$ENV{SOURCE_DATE_EPOCH} {} +
                WORKING_DIRECTORY ${zip_root} COMMAND_ERROR_IS_FATAL ANY)
# A zip keeps local times: read in UTC they are the same on every machine.
execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC ${ZIP} -X -q ${zip} -@
                INPUT_FILE ${work}/zip-entries.txt WORKING_DIRECTORY ${zip_root}
                COMMAND_ERROR_IS_FATAL ANY)

set(voices_wxs ${work}/voices.wxs)
file(GLOB_RECURSE phrases RELATIVE ${staged} ${staged}/male/* ${staged}/female/*)
list(SORT phrases)
list(JOIN phrases "\n" phrase_list)
file(WRITE ${work}/phrases.txt "${phrase_list}\n")
execute_process(
  COMMAND ${WIXL_HEAT} --var var.ProgramDir --directory-ref INSTALLDIR --component-group Voices
          -p ""
  INPUT_FILE ${work}/phrases.txt OUTPUT_FILE ${voices_wxs} COMMAND_ERROR_IS_FATAL ANY)

# wixl finds the files only by paths relative to its working folder; the
# zip's copy carries the commit's time into the cabinet.
set(program_files ProgramFilesFolder)
if(CPACK_ORVANTA_MSI_ARCH STREQUAL "x64")
  set(program_files ProgramFiles64Folder)
endif()
execute_process(
  COMMAND ${WIXL} --arch ${CPACK_ORVANTA_MSI_ARCH} -D Version=${CPACK_PACKAGE_VERSION}
          -D ProgramDir=. -D ProgramFiles=${program_files} -o ${msi} ${CPACK_ORVANTA_WXS}
          ${voices_wxs}
  WORKING_DIRECTORY ${zip_root}/${name} COMMAND_ERROR_IS_FATAL ANY)
# The search for the Horalink of an earlier per-user install, which sets
# PERUSERPRODUCT for the package's launch condition (see orvanta.wxs): wixl
# has no file search, so it goes into the tables here.
execute_process(
  COMMAND ${MSIBUILD} ${msi}
    -q "CREATE TABLE `DrLocator` (`Signature_` CHAR(72) NOT NULL, `Parent` CHAR(72), `Path` CHAR(255), `Depth` SHORT PRIMARY KEY `Signature_`, `Parent`, `Path`)"
    -q "INSERT INTO `Signature` (`Signature`, `FileName`) VALUES ('PerUserHoralink', 'Horalink.exe')"
    -q "INSERT INTO `DrLocator` (`Signature_`, `Path`, `Depth`) VALUES ('PerUserHoralink', '[LocalAppDataFolder]Orvanta Pro', 0)"
    -q "INSERT INTO `AppSearch` (`Property`, `Signature_`) VALUES ('PERUSERPRODUCT', 'PerUserHoralink')"
    -q "INSERT INTO `InstallUISequence` (`Action`, `Sequence`) VALUES ('AppSearch', 50)"
    -q "INSERT INTO `InstallExecuteSequence` (`Action`, `Sequence`) VALUES ('AppSearch', 50)"
  COMMAND_ERROR_IS_FATAL ANY)
if(signing)
  sign(${msi})
endif()
set(CPACK_EXTERNAL_BUILT_PACKAGES ${zip} ${msi})
