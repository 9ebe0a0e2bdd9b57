# Draws the artwork again into a folder of its own and checks it is the very
# img.dat and img2x.dat the build made, with the window icon, the Windows icon,
# the web page's icons and colour and the screenshots: the same sources always
# give the same files.
file(REMOVE_RECURSE ${PASTA})
file(MAKE_DIRECTORY ${PASTA})
execute_process(COMMAND ${GERAR} ${PASTA} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "gerar_arte failed: ${rc}")
endif()
foreach(arquivo img.dat img2x.dat velmora.ico velmora_icone.c art/captura-menu.png art/captura-mesa.png
                art/velmora-192.png art/velmora-512.png art/velmora-mascaravel-512.png art/velmora-180.png
                cor_feltro.txt)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${PASTA}/${arquivo} ${REF}/${arquivo} RESULT_VARIABLE diferente)
  if(NOT diferente EQUAL 0)
    message(FATAL_ERROR "a second run of gerar_arte wrote a different ${arquivo}")
  endif()
endforeach()
file(REMOVE_RECURSE ${PASTA})
