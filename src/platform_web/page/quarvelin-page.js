// The page around the engine: it fetches the level's packed content (content.json names each
// file's bytes in content.data), writes it into the module's file system, starts the module
// and shows what the module tells it through window.quarvelinPage. "?ticks=N" asks for a fixed
// run of N frame ticks, drawn as quarvelin-level render draws them; "&mouse-offset=DX,DY" and
// "&left-button" hold the cursor and the button there for the run, as render's options do.
(function () {
  'use strict';
  const canvas = document.getElementById('canvas');
  const context = canvas.getContext('2d');
  const picture = context.createImageData(canvas.width, canvas.height);
  const status = document.getElementById('status');
  const findings = document.getElementById('findings');
  const findingRows = findings.querySelector('tbody');
  const query = new URLSearchParams(location.search);
  const ticks = query.get('ticks');
  // As many ticks as render takes.
  const fixedRun = ticks !== null && /^\d{1,7}$/.test(ticks) && Number(ticks) <= 1000000;
  const mouseOffset = query.get('mouse-offset');
  const flight = (mouseOffset !== null && /^-?\d{1,5},-?\d{1,5}$/.test(mouseOffset)
                      ? ['--mouse-offset', mouseOffset] : [])
                     .concat(query.has('left-button') ? ['--left-button'] : []);

  function say(text) {
    status.textContent = text;
  }

  function fail(text) {
    say(text);
    status.className = 'problem';
    page.state = 'failed';
  }

  function plural(count, word) {
    return count + ' ' + word + (count === 1 ? '' : 's');
  }

  function cell(row, text) {
    row.insertCell().textContent = text;
  }

  // "FILE:LINE: error: message", as quarvelin-level check prints it; a finding made outside
  // any file has no FILE:LINE.
  const findingLine = /^(.*?):(\d+): (error|warning): (.*)$/;
  const bareFinding = /^[^:]*: (error|warning): (.*)$/;

  function timeStamp() {
    const now = new Date();
    const two = (n) => String(n).padStart(2, '0');
    return '' + now.getFullYear() + two(now.getMonth() + 1) + two(now.getDate()) + '-' +
        two(now.getHours()) + two(now.getMinutes()) + two(now.getSeconds());
  }

  const page = window.quarvelinPage = {
    canvas,
    state: 'loading',
    ticks: 0,
    tickMilliseconds: 0,
    framesShown: 0,
    helpOpened: 0,
    restarts: 0,
    present(bytes) {
      page.framesShown += 1;
      picture.data.set(bytes);
      context.putImageData(picture, 0, 0);
    },
    finding(line) {
      findings.hidden = false;
      const row = findingRows.insertRow();
      const parts = findingLine.exec(line);
      const bare = parts ? null : bareFinding.exec(line);
      const [file, number, severity, message] =
          parts ? parts.slice(1) : bare ? ['', '', bare[1], bare[2]] : ['', '', '', line];
      row.className = severity;
      row.dataset.line = line;
      [file, number, severity, message].forEach((text) => cell(row, text));
    },
    problem(text) {
      fail(text);
    },
    loaded(errors, warnings) {
      if (errors + warnings > 0)
        document.getElementById('findings-summary').textContent =
            plural(errors, 'error') + ', ' + plural(warnings, 'warning');
      if (!fixedRun) {
        page.state = 'running';
        say('Running.');
      }
    },
    ended() {
      page.state = 'ended';
      say('The program has ended.');
      document.getElementById('ended').hidden = false;
    },
    ticksDone(count, milliseconds) {
      page.ticks = count;
      page.tickMilliseconds = milliseconds;
      page.state = 'stopped';
      say('Stopped after ' + plural(count, 'frame tick') + '.');
    },
    // The module starts the level again in place; its greeting waits for a click once more.
    restart() {
      if (page.state !== 'ended')
        return;
      findingRows.replaceChildren();
      findings.hidden = true;
      document.getElementById('findings-summary').textContent = '';
      document.getElementById('ended').hidden = true;
      page.state = 'started';
      page.restarts += 1;
      say('Loading the level\u2026');
      window.Module.ccall('RestartProgram', null, [], [], {async: true});
    },
    toggleFullScreen() {
      if (document.fullscreenElement)
        document.exitFullscreen();
      else
        canvas.requestFullscreen().catch(() => {});
    },
    // The program's help pages lie beside the page, as the desktop's lie beside the program.
    openHelp() {
      page.helpOpened += 1;
      window.open('help/contents.html', 'quarvelin-help');
    },
    // The canvas holds exactly the 320 x 224 picture.
    savePicture() {
      canvas.toBlob((blob) => {
        const link = document.createElement('a');
        link.href = URL.createObjectURL(blob);
        link.download = 'quarvelin-' + timeStamp() + '.png';
        link.click();
        setTimeout(() => URL.revokeObjectURL(link.href), 1000);
      }, 'image/png');
    },
  };

  window.addEventListener('keydown', (event) => {
    if (event.key === 'F1') {
      event.preventDefault();
      page.openHelp();
    } else if (event.key === 'F11') {
      event.preventDefault();
      page.toggleFullScreen();
    } else if (event.key === 'F12') {
      event.preventDefault();
      page.savePicture();
    }
  });
  canvas.addEventListener('contextmenu', (event) => event.preventDefault());
  document.getElementById('fullscreen').onclick = () => page.toggleFullScreen();
  document.getElementById('save').onclick = () => page.savePicture();
  document.getElementById('help').onclick = () => page.openHelp();
  document.getElementById('restart').onclick = () => page.restart();

  async function fetchBytes(name) {
    const response = await fetch(name);
    if (!response.ok)
      throw new Error(name + ': ' + response.status + ' ' + response.statusText);
    return new Uint8Array(await response.arrayBuffer());
  }

  // Each file lies within the data, below the content root.
  function readManifest(bytes, dataLength) {
    const manifest = JSON.parse(new TextDecoder().decode(bytes));
    if (typeof manifest.level !== 'string' || !Array.isArray(manifest.files))
      throw new Error('content.json names no level and files');
    for (const file of manifest.files) {
      const inside = typeof file.path === 'string' && file.path !== '' &&
          !file.path.split('/').some((part) => part === '' || part === '.' || part === '..');
      if (!inside || !(file.start >= 0 && file.start <= file.end && file.end <= dataLength))
        throw new Error('content.json: a file entry is out of bounds');
    }
    return manifest;
  }

  function start(manifest, data) {
    document.title = 'Quarvelin: ' + manifest.level;
    document.getElementById('title').textContent = 'Quarvelin: ' + manifest.level;
    window.Module = {
      canvas,
      arguments: ['--level', manifest.level].concat(fixedRun ? ['--ticks', ticks].concat(flight)
                                                              : []),
      preRun: [() => {
        const fs = window.Module.FS;
        for (const file of manifest.files) {
          const path = '/content/' + file.path;
          fs.mkdirTree(path.substring(0, path.lastIndexOf('/')));
          fs.writeFile(path, data.subarray(file.start, file.end));
        }
      }],
      print: (text) => console.log(text),
      printErr: (text) => console.warn(text),
      onAbort: (what) => fail('The program stopped: ' + what),
      onRuntimeInitialized: () => {
        page.state = 'started';
      },
    };
    const script = document.createElement('script');
    script.src = 'quarvelin.js';
    script.onerror = () => fail('The engine (quarvelin.js) could not be loaded.');
    document.body.appendChild(script);
  }

  Promise.all([fetchBytes('content.json'), fetchBytes('content.data')])
      .then(([manifest, data]) => start(readManifest(manifest, data.length), data))
      .catch((error) => fail('The level\'s content could not be loaded (' + error.message +
                             '). The page must be served by a web server, not opened as a file.'));
})();
