# The game's sounds are synthesised from their recipes at build time into
# ${CMAKE_BINARY_DIR}/assets/audio; the script itself skips sounds whose recipe is unchanged.
set(CATCAST_SOUND_SCRIPT ${CMAKE_SOURCE_DIR}/scripts/make-sounds)
set(CATCAST_SOUND_RECIPES ${CMAKE_SOURCE_DIR}/resources/sound/recipes)
set(CATCAST_SOUNDS_STAMP ${CMAKE_CURRENT_BINARY_DIR}/sounds.stamp)

add_custom_command(
  OUTPUT ${CATCAST_SOUNDS_STAMP}
  COMMAND ${CATCAST_SOUND_SCRIPT} ${CMAKE_BINARY_DIR}/assets
  COMMAND ${CMAKE_COMMAND} -E touch ${CATCAST_SOUNDS_STAMP}
  DEPENDS ${CATCAST_SOUND_SCRIPT} ${CATCAST_SOUND_RECIPES}
  COMMENT "Synthesising sounds"
  VERBATIM)
add_custom_target(catcast_sounds ALL DEPENDS ${CATCAST_SOUNDS_STAMP})

# The tests check the built files and load them with SDL_mixer.
add_dependencies(catcast_tests catcast_sounds)
target_link_libraries(catcast_tests PRIVATE SDL2_mixer::SDL2_mixer)
