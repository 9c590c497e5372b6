# Fails when the files in sample/ are not what make_sample writes.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
# EMULATOR runs the generator of a cross build (Wine for Windows).
execute_process(COMMAND ${EMULATOR} ${GENERATOR} ${WORK} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "make_sample failed")
endif()
foreach(name BEISPIEL.IDX BEISPIEL.WTR WTR.CFG)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files
    ${WORK}/${name} ${SAMPLE}/${name} RESULT_VARIABLE different)
  if(different)
    message(FATAL_ERROR "sample/${name} differs from what make_sample writes")
  endif()
endforeach()
