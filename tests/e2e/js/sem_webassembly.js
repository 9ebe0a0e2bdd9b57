// A site standing for a browser without WebAssembly.
delete window.WebAssembly;
