# The order of the parts, as the page's build states it.
set(PARTES_DA_PAGINA base meio topo)
