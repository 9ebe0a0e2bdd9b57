// What the page is, beyond the canvas: its own files only, and a policy that
// says so; nothing to scroll, select or open a menu on; the canvas takes touches.
function () {
  var politica = document.querySelector('meta[http-equiv="Content-Security-Policy"]');
  var menu = new MouseEvent('contextmenu', {bubbles: true, cancelable: true});
  var tela = document.getElementById('tela');
  tela.dispatchEvent(menu);
  return {
    politica: politica ? politica.content : null,
    lang: document.documentElement.lang,
    rola: document.documentElement.scrollWidth > innerWidth || document.documentElement.scrollHeight > innerHeight,
    transbordo: getComputedStyle(document.body).overflow,
    selecao: getComputedStyle(document.body).userSelect || getComputedStyle(document.body).webkitUserSelect,
    toque: getComputedStyle(tela).touchAction,
    menu: menu.defaultPrevented,
  };
}
