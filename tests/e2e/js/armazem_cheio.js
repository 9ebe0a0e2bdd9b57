// A storage that is full: every write to localStorage throws.
(function () {
  var guardar = Storage.prototype.setItem;
  Storage.prototype.setItem = function () {
    if (this === window.localStorage)
      throw new DOMException('cheio', 'QuotaExceededError');
    return guardar.apply(this, arguments);
  };
})();
