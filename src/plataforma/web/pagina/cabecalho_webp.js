// A WebP picture's size as its header declares it, read before anything
// decodes it, so that a picture that declares a size it must not have (a few
// bytes can declare 16383 x 16383, a gigabyte decoded) is refused for nothing.
// The container is RIFF: "RIFF", the size of what follows, "WEBP", then
// chunks of a four-letter name, a size and that many bytes (padded to even).
// A still picture is one VP8L (lossless) or VP8 (lossy) chunk, or a VP8X
// chunk with the canvas's size, then such a chunk among others.

// {largura, altura}, or null when the bytes are no still WebP picture whose
// chunks all lie within them.
function tamanhoDoWebp(b) {
  function u16(i) { return b[i] | b[i + 1] << 8; }
  function u24(i) { return b[i] | b[i + 1] << 8 | b[i + 2] << 16; }
  function u32(i) { return (b[i] | b[i + 1] << 8 | b[i + 2] << 16 | b[i + 3] << 24) >>> 0; }
  function nome(i) { return String.fromCharCode(b[i], b[i + 1], b[i + 2], b[i + 3]); }
  if (b.length < 20 || nome(0) !== 'RIFF' || nome(8) !== 'WEBP' || u32(4) + 8 !== b.length)
    return null;
  var tela = null;   // the VP8X canvas
  for (var i = 12; i + 8 <= b.length;) {
    var chunk = nome(i), n = u32(i + 4), d = i + 8, lados = null;
    if (n > b.length - d)
      return null;
    if (chunk === 'VP8L') {
      // A signature byte, then 14 bits of width - 1 and 14 of height - 1.
      if (n < 5 || b[d] !== 0x2f)
        return null;
      var bits = u32(d + 1);
      lados = {largura: (bits & 0x3fff) + 1, altura: (bits >>> 14 & 0x3fff) + 1};
    } else if (chunk === 'VP8 ') {
      // A key frame's tag, its start code, then 14 bits of width and of height.
      if (n < 10 || (b[d] & 1) !== 0 || b[d + 3] !== 0x9d || b[d + 4] !== 0x01 || b[d + 5] !== 0x2a)
        return null;
      lados = {largura: u16(d + 6) & 0x3fff, altura: u16(d + 8) & 0x3fff};
    } else if (chunk === 'VP8X' && i === 12) {
      // Flags (an animation is no still picture), three bytes reserved, then
      // 24 bits of width - 1 and of height - 1.
      if (n < 10 || (b[d] & 0x02) !== 0)
        return null;
      tela = {largura: u24(d + 4) + 1, altura: u24(d + 7) + 1};
    } else if (tela === null) {
      return null;
    }
    if (lados !== null) {
      if (lados.largura === 0 || lados.altura === 0)
        return null;
      if (tela !== null && (tela.largura !== lados.largura || tela.altura !== lados.altura))
        return null;
      return lados;
    }
    i = d + n + (n & 1);
  }
  return null;
}
