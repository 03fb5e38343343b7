# Packs assets/ and the build's additions (the fonts from Debian's font packages, with their
# licences) into one archive: packaging/pack-assets.py. Built with everything, so that the tests
# and the developer's game find the fonts too.
file(GLOB_RECURSE stunt_asset_files CONFIGURE_DEPENDS ${STUNT_ASSETS_DIR}/*)
set(stunt_pack_script ${PROJECT_SOURCE_DIR}/packaging/pack-assets.py)
add_custom_command(
  OUTPUT ${STUNT_PACKED_ASSETS}
  COMMAND Python3::Interpreter ${stunt_pack_script} --assets ${STUNT_ASSETS_DIR}
          --additions ${STUNT_ASSET_ADDITIONS_DIR} --out ${STUNT_PACKED_ASSETS}
  DEPENDS ${stunt_asset_files} ${stunt_pack_script}
  COMMENT "Packing the assets into ${STUNT_PACKED_ASSETS}"
  VERBATIM)
add_custom_target(packed-assets ALL DEPENDS ${STUNT_PACKED_ASSETS})
