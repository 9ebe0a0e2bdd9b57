# The browser's build, included by CMakeLists.txt under Emscripten's toolchain
# (tools/web.sh runs it): the game's own sources over the platform and the small
# library of src/plataforma/web/, compiled to WebAssembly, and the site around
# it in site/, a static folder any web server can serve.
#
# The pictures, the page's icons and colour and the library's 8x8 font are
# the native build's, so that they are byte for byte the desktop's.
set(VELMORA_NATIVO "" CACHE PATH "A native build folder: img.dat, img2x.dat, art/velmora-192.png and -512.png, fonte_8x8.c, cor_feltro.txt")
set(VELMORA_COMMIT "local" CACHE STRING "The commit built: the offline cache is named after it and the version")
foreach(f img.dat img2x.dat art/velmora-192.png art/velmora-512.png fonte_8x8.c cor_feltro.txt)
  if(NOT EXISTS "${VELMORA_NATIVO}/${f}")
    message(FATAL_ERROR "No ${f} in VELMORA_NATIVO='${VELMORA_NATIVO}': build the native tree first (tools/web.sh does)")
  endif()
endforeach()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${VELMORA_NATIVO}/cor_feltro.txt)
file(STRINGS ${VELMORA_NATIVO}/cor_feltro.txt COR_FELTRO LIMIT_COUNT 1)

set(WEB ${CMAKE_SOURCE_DIR}/src/plataforma/web)
add_executable(velmora ${NUCLEO} src/telas.cpp src/fechar.cpp src/main.cpp ${PLATAFORMA_WEB} ${VELMORA_NATIVO}/fonte_8x8.c)
# Our allegro.h, and allegro/internal/aintern.h, before any other.
target_include_directories(velmora BEFORE PRIVATE ${WEB} src)
target_compile_options(velmora PRIVATE ${AVISOS} -O2)
target_link_options(velmora PRIVATE -O2
  # The game's loops block; the frame clock's sleep gives the page its turn.
  # Only what can reach that sleep is made able to unwind; nao_dormem.txt names
  # the functions that never sleep although they call through pointers (the C
  # library's streams, the allocator, the mouse callback, the datafile's
  # loaders), so that drawing and loading, which call them, run at full speed.
  -sASYNCIFY -sASYNCIFY_IMPORTS=[pagina_esperar,pagina_ceder] -sASYNCIFY_STACK_SIZE=16384
  -sASYNCIFY_REMOVE=@${WEB}/nao_dormem.txt
  # One factory, called by the page for every run; the run's end reaches the page.
  -sMODULARIZE=1 -sEXPORT_NAME=Velmora -sEXIT_RUNTIME=1 -sENVIRONMENT=web
  # No eval: the page's Content-Security-Policy allows none.
  -sDYNAMIC_EXECUTION=0
  # The 2x pictures take about 30 MB as loaded.
  -sINITIAL_MEMORY=33554432 -sALLOW_MEMORY_GROWTH=1
  # The page starts the program once it has put the picture file in its file system.
  -sEXPORTED_RUNTIME_METHODS=[FS,callMain]
  --js-library ${WEB}/biblioteca.js)
set_property(TARGET velmora APPEND PROPERTY LINK_DEPENDS ${WEB}/biblioteca.js ${WEB}/nao_dormem.txt)

# ---------------------------------------------------------------- the site
set(SITE ${CMAKE_BINARY_DIR}/site)
file(MAKE_DIRECTORY ${SITE})
# What the service worker keeps from the first visit on; the pictures are kept as they are used.
set(PROGRAMA index.html pagina.js estilo.css velmora.js velmora.wasm velmora.webmanifest velmora-192.png velmora-512.png)
set(ARQUIVOS_DO_PROGRAMA "'./'")
foreach(f ${PROGRAMA})
  string(APPEND ARQUIVOS_DO_PROGRAMA ", '${f}'")
endforeach()
set(VERSAO_CACHE ${PROJECT_VERSION}-${VELMORA_COMMIT})
foreach(f index.html estilo.css velmora.webmanifest sw.js)
  configure_file(${WEB}/${f} ${SITE}/${f} @ONLY)
endforeach()

set(SAIDAS)
function(copiar_para_o_site origem nome)
  add_custom_command(OUTPUT ${SITE}/${nome} COMMAND ${CMAKE_COMMAND} -E copy ${origem} ${SITE}/${nome}
                     DEPENDS ${origem} VERBATIM)
  set(SAIDAS ${SAIDAS} ${SITE}/${nome} PARENT_SCOPE)
endfunction()
copiar_para_o_site(${WEB}/pagina.js pagina.js)
copiar_para_o_site(${VELMORA_NATIVO}/img.dat img.dat)
copiar_para_o_site(${VELMORA_NATIVO}/img2x.dat img2x.dat)
copiar_para_o_site(${VELMORA_NATIVO}/art/velmora-192.png velmora-192.png)
copiar_para_o_site(${VELMORA_NATIVO}/art/velmora-512.png velmora-512.png)
add_custom_command(OUTPUT ${SITE}/velmora.js ${SITE}/velmora.wasm
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE_DIR:velmora>/velmora.js $<TARGET_FILE_DIR:velmora>/velmora.wasm ${SITE}
  DEPENDS velmora VERBATIM)
list(APPEND SAIDAS ${SITE}/velmora.js ${SITE}/velmora.wasm)

# Each file that compresses, also compressed beside it, as a server sends it
# (tools/servir_web.py sends these to a browser that takes gzip); -n keeps the
# name and date out.
find_program(GZIP gzip REQUIRED)
foreach(f index.html pagina.js estilo.css sw.js velmora.webmanifest velmora.js velmora.wasm img.dat img2x.dat)
  add_custom_command(OUTPUT ${SITE}/${f}.gz
    COMMAND ${GZIP} -9nkf ${SITE}/${f}
    DEPENDS ${SITE}/${f} VERBATIM)
  list(APPEND SAIDAS ${SITE}/${f}.gz)
endforeach()
add_custom_target(site ALL DEPENDS ${SAIDAS})
