#!/usr/bin/env python3
"""Tab in a real interactive shell on a terminal, as a user presses it.

bash: bash-completion loads the build's script by the command's name, from XDG_DATA_DIRS as
it would from /usr/share, and readline puts what it offers into the line, splitting level
names at their colons. zsh: compinit finds the build's _quarvelin by its #compdef line in
the build's vendor-completions folder, as in /usr/share/zsh/vendor-completions.

    complete_in_shell.py bash|zsh <share folder of the build> <bin folder of the build>

Exits 77 (skipped) when the shell or bash-completion is missing.
"""
import os
import pty
import re
import select
import shutil
import sys
import tempfile
import time

HELPERS = "/usr/share/bash-completion/bash_completion"

# What is typed before Tab, and the line readline makes of it.
CASES = [
    ("quarvelin-level re", "quarvelin-level render "),
    ("quarvelin-level render CONTENT --sc", "quarvelin-level render CONTENT --scale "),
    ("quarvelin-level check CONTENT --level Test:R", "quarvelin-level check CONTENT --level Test:Room "),
    ("quarvelin --content CONTENT --level Test:", "quarvelin --content CONTENT --level Test:Room "),
    ("quarvelin --fulls", "quarvelin --fullscreen "),
]


def main():
    shell, share, bindir = sys.argv[1:4]
    if shutil.which(shell) is None:
        print("SKIPPED: %s is not installed (.ci/packages.txt lists it)" % shell)
        return 77
    if shell == "bash" and not os.path.isfile(HELPERS):
        print("SKIPPED: bash-completion is not installed (.ci/packages.txt lists it)")
        return 77
    with tempfile.TemporaryDirectory() as work:
        # A content tree spelt in mixed case, as the program reads it, and nothing else.
        definitions = os.path.join(work, "tree", "Quarvlin", "Rsrc", "Def")
        os.makedirs(os.path.join(definitions, "Test"))
        for name in ("Level01.DEF", os.path.join("Test", "Room.def")):
            open(os.path.join(definitions, name), "w").close()
        os.chdir(work)
        return run(shell, share, bindir, "tree", work)


def run(shell, share, bindir, content, work):
    # Only the build's completions, and none of the user's.
    env = dict(os.environ, PATH=bindir + os.pathsep + os.environ.get("PATH", ""),
               XDG_DATA_DIRS=share, XDG_DATA_HOME=work, INPUTRC="/dev/null", PS1="$ ",
               TERM="dumb", HOME=work, ZDOTDIR=work)
    env.pop("BASH_COMPLETION_USER_DIR", None)
    # Each case: the line, Tab, then the line is turned into an echo between markers, so
    # that what the line editor made of it is printed whole, trailing blank included. The
    # editor reads what is typed in order, so all of it can be typed at once.
    if shell == "bash":
        command = ["bash", "--norc", "--noprofile", "-i"]
        typed = b"bind 'set bell-style none'; . %s\n" % HELPERS.encode()
    else:
        command = ["zsh", "-f", "-i"]
        typed = (b"bindkey -e; fpath=(%s $fpath); autoload -U compinit; compinit -u -D\n" %
                 os.path.join(share, "zsh", "vendor-completions").encode())
    for before, _ in CASES:
        line = before.replace("CONTENT", content)
        typed += line.encode() + b"\t\x01echo \"@@\x05@@\"\n"
    typed += b"exit\n"

    pid, fd = pty.fork()
    if pid == 0:
        os.execvpe(command[0], command, env)
    os.write(fd, typed)
    output = b""
    deadline = time.monotonic() + 60  # only against a hang
    while time.monotonic() < deadline:
        ready, _, _ = select.select([fd], [], [], 1)
        if not ready:
            continue
        try:
            chunk = os.read(fd, 65536)
        except OSError:
            break
        if not chunk:
            break
        output += chunk
    os.waitpid(pid, 0)

    made = re.findall(r"^@@(.*)@@\r?$", output.decode(errors="replace"), re.M)
    failed = False
    if len(made) != len(CASES):
        print("FAILED: %s printed %d lines for %d cases:\n%s" %
              (shell, len(made), len(CASES), output.decode(errors="replace")))
        return 1
    for (before, expected), line in zip(CASES, made):
        expected = expected.replace("CONTENT", content)
        if shell == "zsh":
            # zsh takes back the blank it adds after a completed word when the next key moves
            # the cursor instead of typing (the Ctrl-A above).
            expected = expected.rstrip(" ")
        if line != expected:
            print("FAILED: in %s, Tab after %r made %r, not %r" %
                  (shell, before.replace("CONTENT", content), line, expected))
            failed = True
    if failed:
        return 1
    print("PASSED")
    return 0


if __name__ == "__main__":
    sys.exit(main())
