# The page's script, pagina.js, made of its parts (PARTES, in order) inside one
# function, so that they share its names and nothing of theirs is global,
# without their comments; with the program's size (PROGRAMA, velmora.wasm),
# for how far the first wait is.
#   cmake -DSAIDA=pagina.js "-DPARTES=a.js;b.js" -DPROGRAMA=velmora.wasm -P juntar_pagina.cmake
file(SIZE ${PROGRAMA} bytes_do_programa)
set(texto "// Velmora's page: the program's surroundings (each part below is a file of\n// src/plataforma/web/pagina/, joined by the build).\n(function () {\n'use strict';\n\nvar BYTES_DO_PROGRAMA = ${bytes_do_programa};\n")
foreach(p ${PARTES})
  get_filename_component(nome ${p} NAME)
  file(READ ${p} parte)
  # What the browser needs of it: its whole-line comments, which the sources
  # keep, are a third of its bytes.
  string(REGEX REPLACE "\n[ \t]*//[^\n]*" "" parte "\n${parte}")
  string(REGEX REPLACE "\n[ \t]*\n" "\n" parte "${parte}")
  string(APPEND texto "// ${nome}${parte}")
endforeach()
string(APPEND texto "})();\n")
file(WRITE ${SAIDA} "${texto}")
