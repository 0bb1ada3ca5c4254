// The Node program: the variables the game reads from its environment pass through, as natively.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  ['QUILTORA_ASSETS'].forEach(function (name) {
    if (process.env[name] !== undefined) ENV[name] = process.env[name];
  });
});
