// A storage that refuses: localStorage itself throws.
Object.defineProperty(window, 'localStorage', {get: function () {
  throw new DOMException('recusado', 'SecurityError');
}});
