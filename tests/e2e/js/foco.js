// What has the focus: a button by its text, anything else by its id.
function () {
  var e = document.activeElement;
  if (!e || e === document.body) return null;
  return e.tagName === 'BUTTON' && !e.id ? e.textContent : '#' + e.id;
}
