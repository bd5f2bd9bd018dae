// The page around the engine: it fetches the level's packed content (content.json names each
// file's bytes in content.data), writes it into the module's file system, starts the module
// and shows what the module tells it through window.quarvelinPage. The interactive run is the
// desktop's program: its window is the canvas, its dialogs and message boxes are drawn here
// (quarvelinPage.desktop), and it takes the keys itself while it runs. "?ticks=N" asks for a fixed
// run of N frame ticks, drawn as quarvelin-level render draws them; "&mouse-offset=DX,DY" and
// "&left-button" hold the cursor and the button there for the run, as render's options do.
(function () {
  'use strict';
  const canvas = document.getElementById('canvas');
  const context = canvas.getContext('2d');
  let picture = context.createImageData(canvas.width, canvas.height);
  const overlayBox = document.getElementById('overlay');
  const screenBox = document.getElementById('screen');
  const modal = document.getElementById('modal');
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
    // True while the program runs: it has the keys then.
    program: false,
    helpWindow: null,
    programStarted() {
      page.program = true;
    },
    present(bytes, width, height, destination) {
      page.framesShown += 1;
      if (width !== canvas.width || height !== canvas.height) {
        canvas.width = width;
        canvas.height = height;
        picture = context.createImageData(width, height);
      }
      picture.data.set(bytes);
      context.putImageData(picture, 0, 0);
      layPicture(destination);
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
      page.program = false;
      overlayBox.hidden = true;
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
    fullScreen(on) {
      if (!on && document.fullscreenElement)
        document.exitFullscreen().catch(() => {});
      else if (on && !document.fullscreenElement)
        screenBox.requestFullscreen().catch(() => {});
    },
    toggleFullScreen() {
      page.fullScreen(!document.fullscreenElement);
    },
    // The program's help pages lie beside the page, as the desktop's lie beside the program.
    openHelp(url) {
      page.helpOpened += 1;
      page.helpWindow = window.open(url || 'help/contents.html', 'quarvelin-help');
    },
    closeHelp() {
      if (page.helpWindow && !page.helpWindow.closed)
        page.helpWindow.close();
      page.helpWindow = null;
    },
    // The canvas holds exactly the 320 x 224 picture. The name is all the page knows of
    // where the browser keeps it.
    savePicture() {
      const name = 'quarvelin-' + timeStamp() + '.png';
      canvas.toBlob((blob) => {
        const link = document.createElement('a');
        link.href = URL.createObjectURL(blob);
        link.download = name;
        link.click();
        setTimeout(() => URL.revokeObjectURL(link.href), 1000);
      }, 'image/png');
      return name;
    },
    // The program's findings window: the panel, its rows replaced as a whole.
    findingsBegin(title) {
      findingRows.replaceChildren();
      document.getElementById('findings-summary').textContent = title;
      findings.hidden = true;
    },
    findingsRow(severity, file, line, message) {
      const row = findingRows.insertRow();
      row.className = severity;
      row.dataset.line = (file ? file + ':' + (line > 0 ? line + ':' : '') : '') +
          ' ' + severity + ': ' + message;
      [file, line > 0 ? String(line) : '', severity, message].forEach((text) => cell(row, text));
      findings.hidden = false;
    },
    showFindings(show) {
      findings.hidden = !show || findingRows.rows.length === 0;
    },
    findingsShown() {
      return !findings.hidden;
    },
    // The workbench's overlay (F3), over the canvas's top left corner.
    overlay(text) {
      overlayBox.textContent = text;
      overlayBox.hidden = text === '';
    },
    // Sends a key to the program as the keyboard would.
    sendKey(key) {
      for (const type of ['keydown', 'keyup'])
        window.dispatchEvent(new KeyboardEvent(type, {key, code: key}));
    },
  };

  // The program's windows that are not the canvas: dialogs made from its templates, and its
  // message boxes. Either is modal: the program takes no input from the canvas meanwhile.
  const dialogs = new Map();
  const controls = new Map();

  // In full screen the picture lies where the program stretched it, a whole multiple of its
  // size centred on black, as in the desktop's full screen: the canvas's padding is the black
  // around it. Until the program has presented there, and outside full screen, the page
  // scales the picture over the whole canvas.
  function layPicture(destination) {
    const full = document.fullscreenElement === screenBox && Array.isArray(destination);
    if (!full) {
      canvas.style.padding = '';
      canvas.style.objectFit = '';
      overlayBox.style.left = '';
      overlayBox.style.top = '';
      return;
    }
    const [x, y, width, height] = destination;
    const right = canvas.clientWidth - x - width;
    const bottom = canvas.clientHeight - y - height;
    canvas.style.padding = `${y}px ${right}px ${bottom}px ${x}px`;
    canvas.style.objectFit = 'fill';
    // The overlay keeps to the picture's corner, as on the desktop.
    overlayBox.style.left = (x + 4) + 'px';
    overlayBox.style.top = (y + 4) + 'px';
  }
  document.addEventListener('fullscreenchange', () => layPicture(null));

  // Measured once shown: the frame around the client area is only known then.
  function putAt(dialog) {
    const box = dialog.box.getBoundingClientRect();
    const body = dialog.body.getBoundingClientRect();
    dialog.box.style.position = 'fixed';
    dialog.box.style.left = (dialog.placed.x - (body.left - box.left)) + 'px';
    dialog.box.style.top = (dialog.placed.y - (body.top - box.top)) + 'px';
  }

  function boxWithCaption(className, caption) {
    const box = document.createElement('div');
    box.className = className;
    const title = document.createElement('div');
    title.className = 'caption';
    title.textContent = caption;
    box.append(title);
    return [box, title];
  }

  page.desktop = {
    dialogsUp: 0,
    makeDialog(handle, caption, width, height, fontPx) {
      const [box, title] = boxWithCaption('dialog', caption);
      box.hidden = true;
      const body = document.createElement('div');
      body.className = 'body';
      body.style.width = width + 'px';
      body.style.height = height + 'px';
      body.style.fontSize = fontPx + 'px';
      box.append(body);
      modal.append(box);
      dialogs.set(handle, {box, body, caption: title});
    },
    // kind: 0 default button, 1 button, 2 text, 3 icon, 4 black rectangle.
    addControl(dialog, handle, kind, id, text, x, y, width, height) {
      const owner = dialogs.get(dialog);
      if (!owner)
        return;
      const element = document.createElement(kind <= 1 ? 'button' : kind === 3 ? 'canvas' : 'div');
      element.className = ['default', 'button', 'text', 'icon', 'black'][kind] || 'text';
      Object.assign(element.style, {left: x + 'px', top: y + 'px', width: width + 'px',
                                    height: height + 'px'});
      if (kind <= 1) {
        element.textContent = text.replace(/&(.)/g, '$1');
        element.onclick = () => window.Module._PageControlClicked(dialog, id);
      } else if (kind === 2) {
        element.textContent = text;
      }
      owner.body.append(element);
      controls.set(handle, element);
    },
    controlIcon(handle, pixels, width, height) {
      const element = controls.get(handle);
      if (!element)
        return;
      element.width = width;
      element.height = height;
      const image = element.getContext('2d').createImageData(width, height);
      pixels.forEach((argb, i) => {
        image.data.set([(argb >>> 16) & 255, (argb >>> 8) & 255, argb & 255, argb >>> 24], i * 4);
      });
      element.getContext('2d').putImageData(image, 0, 0);
    },
    show(handle, on) {
      const dialog = dialogs.get(handle);
      if (!dialog || dialog.box.hidden !== on)
        return;
      dialog.box.hidden = !on;
      page.desktop.dialogsUp += on ? 1 : -1;
      modal.hidden = page.desktop.dialogsUp === 0 && !page.desktop.boxUp;
      if (on && dialog.placed)
        putAt(dialog);
    },
    // A placed dialog has its client area's corner there on the page, out of the modal
    // layer's centring; its caption and border lie around it, as a desktop's frame does.
    place(handle, x, y) {
      const dialog = dialogs.get(handle);
      if (!dialog)
        return;
      dialog.placed = {x, y};
      if (!dialog.box.hidden)
        putAt(dialog);
    },
    setText(handle, text) {
      const dialog = dialogs.get(handle);
      const element = dialog ? dialog.caption : controls.get(handle);
      if (element && element.tagName !== 'CANVAS')
        element.textContent = element.tagName === 'BUTTON' ? text.replace(/&(.)/g, '$1') : text;
    },
    focus(handle) {
      const element = controls.get(handle);
      if (element && element.tagName === 'BUTTON')
        element.focus();
    },
    font(handle, px, weight, italic) {
      const element = controls.get(handle);
      if (element)
        Object.assign(element.style, {fontSize: px + 'px', fontWeight: String(weight || 400),
                                      fontStyle: italic ? 'italic' : 'normal'});
    },
    forget(handle) {
      const dialog = dialogs.get(handle);
      if (dialog) {
        page.desktop.show(handle, false);
        dialog.box.remove();
        dialogs.delete(handle);
      }
      const element = controls.get(handle);
      if (element) {
        element.remove();
        controls.delete(handle);
      }
    },
    boxUp: false,
    // buttons: 0 OK, 1 OK and Cancel, 3 Yes, No and Cancel, 4 Yes and No; the answer is the
    // desktop's (IDOK 1, IDCANCEL 2, IDYES 6, IDNO 7).
    messageBox(text, caption, buttons, icon) {
      const answers = {0: [['OK', 1]], 1: [['OK', 1], ['Cancel', 2]],
                       3: [['Yes', 6], ['No', 7], ['Cancel', 2]], 4: [['Yes', 6], ['No', 7]]};
      const choices = answers[buttons] || answers[0];
      return new Promise((resolve) => {
        const [box] = boxWithCaption('dialog message ' + ({16: 'stop', 32: 'question',
                                                           48: 'warning', 64: 'information'}[icon] || ''),
                                     caption);
        box.setAttribute('role', 'alertdialog');
        const body = document.createElement('p');
        body.className = 'text';
        body.textContent = text;
        const row = document.createElement('p');
        row.className = 'buttons';
        box.append(body, row);
        const done = (answer) => {
          window.removeEventListener('keydown', onKey, true);
          box.remove();
          page.desktop.boxUp = false;
          modal.hidden = page.desktop.dialogsUp === 0;
          resolve(answer);
        };
        const cancel = choices.find(([, answer]) => answer === 2) ||
                       (choices.length === 1 ? choices[0] : null);
        const onKey = (event) => {
          event.stopImmediatePropagation();
          event.preventDefault();
          if (event.type === 'keydown' && event.key === 'Enter')
            done(choices[0][1]);
          else if (event.type === 'keydown' && event.key === 'Escape' && cancel)
            done(cancel[1]);
        };
        for (const [label, answer] of choices) {
          const button = document.createElement('button');
          button.textContent = label;
          button.onclick = () => done(answer);
          row.append(button);
        }
        window.addEventListener('keydown', onKey, true);
        page.desktop.boxUp = true;
        modal.append(box);
        modal.hidden = false;
        row.firstChild.focus();
      });
    },
  };

  window.addEventListener('keydown', (event) => {
    if (page.program)
      return;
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
  // While the program runs the buttons are its keys.
  function command(key, action) {
    return () => (page.program ? page.sendKey(key) : action());
  }
  document.getElementById('fullscreen').onclick = command('F11', () => page.toggleFullScreen());
  document.getElementById('save').onclick = command('F12', () => page.savePicture());
  document.getElementById('help').onclick = command('F1', () => page.openHelp());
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

  // The help pages beside the page, into the module's /help as well; without them F1 says
  // that help cannot be had.
  async function fetchHelp() {
    try {
      const names = JSON.parse(new TextDecoder().decode(await fetchBytes('help/pages.json')));
      const pages = names.filter((name) => typeof name === 'string' && /^[\w.-]+$/.test(name));
      return await Promise.all(pages.map(async (name) => [name, await fetchBytes('help/' + name)]));
    } catch (error) {
      return [];
    }
  }

  function start(manifest, data, help) {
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
        fs.mkdirTree('/help');
        for (const [name, bytes] of help)
          fs.writeFile('/help/' + name, bytes);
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

  Promise.all([fetchBytes('content.json'), fetchBytes('content.data'), fetchHelp()])
      .then(([manifest, data, help]) => start(readManifest(manifest, data.length), data, help))
      .catch((error) => fail('The level\'s content could not be loaded (' + error.message +
                             '). The page must be served by a web server, not opened as a file.'));
})();
