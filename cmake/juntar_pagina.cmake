# The page's script, pagina.js, made of its parts (PARTES, in order) inside one
# function, so that they share its names and nothing of theirs is global; with
# the program's size (PROGRAMA, velmora.wasm), for how far the first wait is.
#   cmake -DSAIDA=pagina.js "-DPARTES=a.js;b.js" -DPROGRAMA=velmora.wasm -P juntar_pagina.cmake
file(SIZE ${PROGRAMA} bytes_do_programa)
set(texto "// Velmora's page: the program's surroundings (each part below is a file of\n// src/plataforma/web/pagina/, joined by the build).\n(function () {\n'use strict';\n\nvar BYTES_DO_PROGRAMA = ${bytes_do_programa};\n")
foreach(p ${PARTES})
  get_filename_component(nome ${p} NAME)
  file(READ ${p} parte)
  string(APPEND texto "\n// ---------------------------------------------------------------- ${nome}\n${parte}")
endforeach()
string(APPEND texto "})();\n")
file(WRITE ${SAIDA} "${texto}")
