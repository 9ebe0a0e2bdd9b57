# The browser's build, included by CMakeLists.txt under Emscripten's toolchain
# (tools/scripts/web.sh runs it): the game's own sources over the platform and the small
# library of src/plataforma/web/, compiled to WebAssembly, and the site around
# it in site/, a static folder any web server can serve.
#
# The pictures (packed for the browser from img.dat and img2x.dat by the native
# build's pedacos_web), the page's icons and colour and the library's 8x8 font
# are the native build's, so that they are the desktop's.
set(VELMORA_NATIVO "" CACHE PATH "A native build folder: the pictures' pieces in web/, art/velmora-*.png, fonte_8x8.c, cor_feltro.txt")
foreach(f web/lista_de_imagens.js art/velmora-32.png art/velmora-192.png art/velmora-512.png art/velmora-mascaravel-512.png
                art/velmora-180.png fonte_8x8.c cor_feltro.txt)
  if(NOT EXISTS "${VELMORA_NATIVO}/${f}")
    message(FATAL_ERROR "No ${f} in VELMORA_NATIVO='${VELMORA_NATIVO}': build the native tree first (tools/scripts/web.sh does)")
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
  # The page starts the program once its scale is settled.
  -sEXPORTED_RUNTIME_METHODS=[callMain]
  --js-library ${WEB}/biblioteca.js)
set_property(TARGET velmora APPEND PROPERTY LINK_DEPENDS ${WEB}/biblioteca.js ${WEB}/nao_dormem.txt)

# ---------------------------------------------------------------- the site
set(SITE ${CMAKE_BINARY_DIR}/site)
file(MAKE_DIRECTORY ${SITE})
# What the service worker keeps from its install on: the page, the files the
# page asks for with its version and those the browser asks for by name; the
# pictures are kept as they are used.
set(COM_VERSAO lista_de_imagens.js pagina.js decodificador.js estilo.css velmora.js velmora.wasm)
# The icons too, so that the page installs from its offline copy as well.
set(POR_NOME velmora.webmanifest velmora-32.png velmora-180.png velmora-192.png velmora-512.png velmora-mascaravel-512.png)
set(ARQUIVOS_COM_VERSAO)
foreach(f ${COM_VERSAO})
  list(APPEND ARQUIVOS_COM_VERSAO "'${f}'")
endforeach()
list(JOIN ARQUIVOS_COM_VERSAO ", " ARQUIVOS_COM_VERSAO)
set(ARQUIVOS_POR_NOME)
foreach(f ${POR_NOME})
  list(APPEND ARQUIVOS_POR_NOME "'${f}'")
endforeach()
list(JOIN ARQUIVOS_POR_NOME ", " ARQUIVOS_POR_NOME)
set(VERSAO_DO_JOGO ${PROJECT_VERSION})
# The site's version is its contents' digest, written in by tools/build/selar_site.py
# once every other file is built: here it stays the mark.
set(VERSAO "@VERSAO@")
set(MODELOS ${CMAKE_BINARY_DIR}/modelos)
configure_file(${WEB}/velmora.webmanifest ${SITE}/velmora.webmanifest @ONLY)
configure_file(${WEB}/estilo.css ${SITE}/estilo.css @ONLY)
foreach(f index.html sw.js)
  configure_file(${WEB}/${f} ${MODELOS}/${f} @ONLY)
endforeach()

set(SAIDAS)
function(copiar_para_o_site origem nome)
  add_custom_command(OUTPUT ${SITE}/${nome} COMMAND ${CMAKE_COMMAND} -E copy ${origem} ${SITE}/${nome}
                     DEPENDS ${origem} VERBATIM)
  set(SAIDAS ${SAIDAS} ${SITE}/${nome} PARENT_SCOPE)
endfunction()
# The pictures' pieces and their list, as the native build made them.
file(GLOB PEDACOS CONFIGURE_DEPENDS ${VELMORA_NATIVO}/web/img-*.bin)
foreach(p ${PEDACOS} ${VELMORA_NATIVO}/web/lista_de_imagens.js)
  get_filename_component(nome ${p} NAME)
  copiar_para_o_site(${p} ${nome})
endforeach()
foreach(f velmora-32.png velmora-180.png velmora-192.png velmora-512.png velmora-mascaravel-512.png)
  copiar_para_o_site(${VELMORA_NATIVO}/art/${f} ${f})
endforeach()
# The worker the page decodes its pictures in.
copiar_para_o_site(${WEB}/decodificador.js decodificador.js)
add_custom_command(OUTPUT ${SITE}/velmora.js ${SITE}/velmora.wasm
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE_DIR:velmora>/velmora.js $<TARGET_FILE_DIR:velmora>/velmora.wasm ${SITE}
  DEPENDS velmora VERBATIM)
list(APPEND SAIDAS ${SITE}/velmora.js ${SITE}/velmora.wasm)

# The page's script: a file for each of its concerns, in this order, joined
# into one function (one file to fetch).  The order is their layering: a part
# uses only the names of the parts before it, and says which at its top (the
# camadas test holds them to it); a later part that must be told something
# is told through a callback or an event of the earlier one's.
set(PARTES_DA_PAGINA partes ajuste estado situacao programa maos cabecalho_webp decodificacao carga progresso
    entrega baixar imagens copia armazem abas guarda controles historia teclado inicio)
set(FONTES_DA_PAGINA)
foreach(p ${PARTES_DA_PAGINA})
  list(APPEND FONTES_DA_PAGINA ${WEB}/pagina/${p}.js)
endforeach()
add_custom_command(OUTPUT ${SITE}/pagina.js
  COMMAND ${CMAKE_COMMAND} -DSAIDA=${SITE}/pagina.js "-DPARTES=${FONTES_DA_PAGINA}" -DPROGRAMA=${SITE}/velmora.wasm
          -P ${CMAKE_SOURCE_DIR}/cmake/juntar_pagina.cmake
  DEPENDS ${FONTES_DA_PAGINA} ${CMAKE_SOURCE_DIR}/cmake/juntar_pagina.cmake ${SITE}/velmora.wasm VERBATIM)
list(APPEND SAIDAS ${SITE}/pagina.js)

# Sealed once everything else is in: the version names every file's contents.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(SELO ${CMAKE_BINARY_DIR}/versao_do_site.txt)
add_custom_command(OUTPUT ${SELO} BYPRODUCTS ${SITE}/index.html ${SITE}/sw.js
  COMMAND ${CMAKE_COMMAND} -E copy ${MODELOS}/index.html ${MODELOS}/sw.js ${SITE}
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/build/selar_site.py ${SITE} ${SELO}
  DEPENDS ${SAIDAS} ${MODELOS}/index.html ${MODELOS}/sw.js ${SITE}/velmora.webmanifest ${SITE}/estilo.css
          ${CMAKE_SOURCE_DIR}/tools/build/selar_site.py)

# Each file that compresses, also compressed beside it, as a server sends it
# (tests/e2e/servir_web.py sends these to a browser that takes gzip); -n keeps the
# name and date out.
find_program(GZIP gzip REQUIRED)
set(COMPRIMIDOS)
# (The pictures' pieces are compressed already.)
foreach(f index.html lista_de_imagens.js pagina.js decodificador.js estilo.css sw.js velmora.webmanifest velmora.js
          velmora.wasm)
  if(f STREQUAL index.html OR f STREQUAL sw.js)
    set(depende ${SELO})
  else()
    set(depende ${SITE}/${f})
  endif()
  add_custom_command(OUTPUT ${SITE}/${f}.gz
    COMMAND ${GZIP} -9nkf ${SITE}/${f}
    DEPENDS ${depende} VERBATIM)
  list(APPEND COMPRIMIDOS ${SITE}/${f}.gz)
endforeach()
add_custom_target(site ALL DEPENDS ${SAIDAS} ${SELO} ${COMPRIMIDOS})
