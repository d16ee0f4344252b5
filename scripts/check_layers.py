#!/usr/bin/env python3
"""Checks the tree against the map of its layers.

The map is the fenced block marked `layers` in ARCHITECTURE.md: one line per
folder, bottom up,

    <folder>  <library> ... : <what its files may include> ...

where what a folder may include is named by folders (their public headers:
anything outside their internal/) or by single headers (used for their
declarations only). A line whose library is "-" builds none. A line may go on
over indented lines. Test folders (tests/...) need no line: they may include
what the folder they mirror may include, that folder itself with its
internal/, tests/support and their own and enclosing test folders; a line for
a test folder adds to that. A folder whose line says "*" may include anything.

The fenced block marked `drawing` draws the same layers as rows, bottom up,
each begun by an arrow: a folder of the drawing may include only folders of
the rows before its own, so the drawing and the block cannot tell two stories.
Where the block refuses an include, the drawing says which way it points.

Every #include of every .h and .cpp file must then resolve to a file of the
tree and keep to the map; the tree's own headers are included with quotes,
never with <...>. With --targets (the list the build writes: each target's
folder, sources and direct link libraries) the check also holds each library
to its folder, and its links to what its files include, naming the line of
the folder's CMakeLists.txt that does it.

Exit status 0 when all holds; 1 with one line per broken rule, naming the
file and line; 2 when the map itself cannot be read.
"""
import argparse
import os
import re
import subprocess
import sys

# Any include; its name is read with the quotes or angle brackets around it.
INCLUDE_LINE = re.compile(r'^\s*#\s*include\b\s*(.*)$')
INCLUDE_NAME = re.compile(r'^(?:"([^"]+)"|<([^>]+)>)')
CMAKE_COMMAND = re.compile(r'^\s*([A-Za-z_][A-Za-z0-9_]*)\s*\(')
SOURCE_SUFFIXES = ('.h', '.hpp', '.cpp', '.cc')


class MapError(Exception):
    pass


def include_of(text):
    """The include on a line: (name, angled), or (None, False) for a line that
    includes nothing, or ('', False) for an include whose name cannot be read
    (a macro, say)."""
    m = INCLUDE_LINE.match(text)
    if not m:
        return None, False
    n = INCLUDE_NAME.match(m.group(1))
    if not n:
        return '', False
    return (n.group(1), False) if n.group(1) is not None else (n.group(2), True)


class Row:
    def __init__(self, folder, targets, entries, line):
        self.folder = folder
        self.targets = targets
        self.entries = entries
        self.line = line

    @property
    def anything(self):
        return '*' in self.entries


def fenced_block(path, label):
    """The lines of the block fenced as ```label, each with its line number."""
    try:
        text = open(path, encoding='utf-8').read().splitlines()
    except OSError as e:
        raise MapError(f'{path}: {e.strerror}')
    start = next((i for i, l in enumerate(text) if l.strip() == '```' + label), None)
    if start is None:
        raise MapError(f'{path}: no ```{label} block')
    end = next((i for i in range(start + 1, len(text)) if text[i].strip() == '```'), None)
    if end is None:
        raise MapError(f'{path}: the ```{label} block does not end')
    return [(n + 1, text[n]) for n in range(start + 1, end)]


def read_map(path):
    """The rows of the fenced `layers` block, in their order."""
    rows, pending = [], None
    for n, raw in fenced_block(path, 'layers'):
        body = raw.split('#', 1)[0].rstrip()
        if not body.strip():
            continue
        if raw[0].isspace():
            if pending is None:
                raise MapError(f'{path}:{n}: an indented line goes on from no folder')
            pending.entries += body.split()
            continue
        if ':' not in body:
            raise MapError(f'{path}:{n}: no ":" after the folder and its library')
        head, tail = body.split(':', 1)
        words = head.split()
        folder = words[0].rstrip('/')
        targets = [w for w in words[1:] if w != '-']
        pending = Row(folder, targets, tail.split(), n)
        rows.append(pending)
    return rows


def read_drawing(path):
    """The rows of the fenced `drawing` block: a list of (folders, line)."""
    rows, current = [], None
    for n, raw in fenced_block(path, 'drawing'):
        # Words in parentheses are said about the row, not drawn in it.
        body = re.sub(r'\([^)]*\)', ' ', raw)
        for i, part in enumerate(body.split('←')):
            if i > 0 or current is None:
                current = ([], n)
                rows.append(current)
            current[0].extend(part.split())
    return [r for r in rows if r[0]]


def tree_files(root):
    """The source files of the tree: those git knows (tracked or not ignored)."""
    try:
        out = subprocess.run(['git', '-C', root, 'ls-files', '--cached', '--others', '--exclude-standard'],
                             capture_output=True, text=True, check=True).stdout.split('\n')
        files = [f for f in out if f and os.path.isfile(os.path.join(root, f))]
    except (OSError, subprocess.CalledProcessError):
        files = []
        for d, dirs, names in os.walk(root):
            dirs[:] = [x for x in dirs if not x.startswith(('.', 'build'))]
            files += [os.path.relpath(os.path.join(d, x), root) for x in names]
    # Fixtures are data for the tests, not code of the tree.
    return sorted(f for f in files if f.endswith(SOURCE_SUFFIXES) and not f.startswith('tests/fixtures/'))


def under(path, folder):
    return path == folder or path.startswith(folder + '/')


class Layers:
    def __init__(self, rows, root, files, drawing=()):
        self.rows = {r.folder: r for r in rows}
        self.order = [r.folder for r in rows]
        self.root = root
        self.files = set(files)
        self.problems = []
        self.drawing = list(drawing)
        self.drawn = {}  # folder -> its row of the drawing, from 0
        for i, (folders, _) in enumerate(self.drawing):
            for f in folders:
                self.drawn[f] = i

    def unit(self, path):
        """The folder of the map that holds `path` (the longest that does)."""
        best = None
        for folder in self.order:
            if under(path, folder) and (best is None or len(folder) > len(best)):
                best = folder
        return best

    def validate(self, path):
        """The map names only folders and files that exist, and points down."""
        for r in self.rows.values():
            if not os.path.isdir(os.path.join(self.root, r.folder)):
                raise MapError(f'{path}:{r.line}: {r.folder} is no folder of the tree')
            for e in r.entries:
                if e == '*':
                    continue
                if e.endswith(SOURCE_SUFFIXES):
                    if e not in self.files:
                        raise MapError(f'{path}:{r.line}: {r.folder} names {e}, which is no file of the tree')
                elif e not in self.rows:
                    raise MapError(f'{path}:{r.line}: {r.folder} names {e}, which has no line of its own')
        # A folder may name only folders above it in the map: then no cycle
        # can hide in it and "up" means what it says.
        seen = set()
        for folder in self.order:
            r = self.rows[folder]
            for e in r.entries:
                target = self.unit(e) if e.endswith(SOURCE_SUFFIXES) else e
                if e != '*' and target not in seen and target != folder and not folder.startswith('tests/'):
                    raise MapError(f'{path}:{r.line}: {folder} names {e}, which comes later in the map '
                                   f'(the map lists the layers bottom up)')
            seen.add(folder)
        self.validate_drawing(path)

    def validate_drawing(self, path):
        """Each drawn folder has its line, and includes only rows before its own."""
        for folders, line in self.drawing:
            for f in folders:
                if f not in self.rows:
                    raise MapError(f'{path}:{line}: the drawing shows {f}, which has no line in the map')
        for folders, line in self.drawing:
            for f in folders:
                for e in self.rows[f].entries:
                    if e == '*':
                        continue
                    target = self.unit(e) if e.endswith(SOURCE_SUFFIXES) else e
                    if target == f:
                        continue
                    if target not in self.drawn:
                        raise MapError(f'{path}:{line}: the drawing leaves out {target}, which {f} includes')
                    if self.drawn[target] >= self.drawn[f]:
                        where = 'beside' if self.drawn[target] == self.drawn[f] else 'above'
                        raise MapError(f'{path}:{line}: the drawing puts {target} {where} {f}, which includes it '
                                       f'(line {self.rows[f].line}): a row builds only on the rows before it')

    def reaches(self, a, b):
        """Whether folder a may include folder b, directly or through others."""
        todo, seen = [a], set()
        while todo:
            f = todo.pop()
            if f == b:
                return True
            if f in seen or f not in self.rows:
                continue
            seen.add(f)
            todo += [self.unit(e) if e.endswith(SOURCE_SUFFIXES) else e for e in self.rows[f].entries if e != '*']
        return False

    def mirrored(self, test_folder):
        """The program folders a test folder tests: tests/x mirrors x, platform/x or the folders under x."""
        rest = test_folder[len('tests/'):]
        for cand in (rest, 'platform/' + rest):
            if cand in self.rows:
                return [cand]
            inner = [f for f in self.order if under(f, cand)]
            if inner:
                return inner
            u = self.unit(cand)
            if u and not u.startswith('tests/'):
                return [u]
        return []

    def resolve(self, src, name, angled=False):
        """The file of the tree an include names: from the root (the include
        path of every target), or, written with quotes, beside the file."""
        for cand in [name] + ([] if angled else [os.path.join(os.path.dirname(src), name)]):
            path = os.path.normpath(cand)
            if path.startswith('..') or os.path.isabs(path):
                continue
            if path in self.files or os.path.isfile(os.path.join(self.root, path)):
                return path
        return None

    def report(self, src, line, text):
        self.problems.append(f'{src}:{line}: {text}')

    def check_program_include(self, src, n, name, to, frm, row):
        target = self.unit(to)
        if target is None:
            self.report(src, n, f'includes {name}, which lies in no folder of the map')
            return
        if target == frm:
            return
        internal = '/internal/' in ('/' + os.path.relpath(to, target) + '/')
        if to in row.entries:
            return
        if target in row.entries and not internal:
            return
        if target in row.entries and internal:
            self.report(src, n, f'includes {name}: the headers in {target}/internal/ are for {target} alone')
            return
        if target in self.drawn and frm in self.drawn:
            up, below = self.drawn[target] > self.drawn[frm], self.drawn[target] < self.drawn[frm]
        else:
            up, below = self.reaches(target, frm), self.reaches(frm, target)
        if up:
            why = f'it points up: {target} lies above {frm}'
        elif below:
            why = f'{target} lies below, but the map does not give it to {frm}'
        else:
            why = f'it points sideways: {frm} and {target} stand side by side'
        self.report(src, n, f'includes {name}: {frm} may not include {target} ({why})')

    def check_test_include(self, src, n, name, to, frm):
        test_dir = os.path.dirname(src)
        row = self.rows.get(frm)
        if row is not None and row.anything:
            return
        if to.startswith('tests/'):
            helper_dir = os.path.dirname(to)
            if under(to, 'tests/support') or under(test_dir, helper_dir) or \
                    (row is not None and any(under(to, e) for e in row.entries)):
                return
            self.report(src, n, f'includes {name}: a test uses the helpers of its own folder, of the folders '
                                f'around it and of tests/support; shared helpers belong in tests/support')
            return
        target = self.unit(to)
        if target is None:
            self.report(src, n, f'includes {name}, which lies in no folder of the map')
            return
        allowed = set()
        for m in self.mirrored(frm if row is not None else test_dir):
            allowed.add(m)
            allowed.update(self.unit(e) if e.endswith(SOURCE_SUFFIXES) else e for e in self.rows[m].entries)
        if row is not None:
            for e in row.entries:
                allowed.add(self.unit(e) if e.endswith(SOURCE_SUFFIXES) else e)
                # A folder the tests also stand on brings what it includes.
                if e in self.rows and not e.startswith('tests/'):
                    allowed.update(self.unit(x) if x.endswith(SOURCE_SUFFIXES) else x for x in self.rows[e].entries)
        if target not in allowed:
            tested = ', '.join(self.mirrored(frm if row is not None else test_dir)) or 'nothing'
            self.report(src, n, f'includes {name}: the tests of {tested} may not include {target}, which '
                                f'{tested} itself may not include (name it on the line of the test folder '
                                f'when the tests need it)')

    def check_includes(self):
        for src in sorted(self.files):
            frm = self.unit(src)
            in_tests = src.startswith(('tests/', 'bench/'))
            if frm is None and not in_tests:
                self.report(src, 1, 'lies in no folder of the map')
                continue
            try:
                lines = open(os.path.join(self.root, src), encoding='utf-8', errors='replace').read().splitlines()
            except OSError:
                continue
            for n, text in enumerate(lines, 1):
                name, angled = include_of(text)
                if name is None:
                    continue
                if not name:
                    self.report(src, n, 'includes what the check cannot read: name the header in quotes')
                    continue
                to = self.resolve(src, name, angled)
                if angled:
                    if to is None:
                        continue  # a header of the system or of a library
                    self.report(src, n, f'includes <{name}>: the tree\'s own headers are included with quotes, '
                                        f'"{name}"')
                elif to is None:
                    self.report(src, n, f'includes {name}, which is no file of the tree')
                    continue
                if in_tests:
                    self.check_test_include(src, n, name, to, frm if frm and frm.startswith(('tests/', 'bench'))
                                            else None)
                else:
                    row = self.rows[frm]
                    if not row.anything:
                        self.check_program_include(src, n, name, to, frm, row)

    def check_targets(self, path):
        """Each library's sources in its folder; its links what its files include.

        The file has one line per target of the build: name, type, folder,
        sources and direct link libraries, tab-separated, lists by ";"."""
        owner = {}
        for r in self.rows.values():
            for t in r.targets:
                owner[t] = r.folder
        builds = {}
        for raw in open(path, encoding='utf-8').read().splitlines():
            if raw.strip():
                name, kind, folder, sources, links = (raw.split('\t') + [''] * 4)[:5]
                builds[name] = (kind, folder, [x for x in sources.split(';') if x], [x for x in links.split(';') if x])
        def at(folder, name, word=None):
            """The line of the folder's CMakeLists.txt that makes `name` do it."""
            cmake = f'{folder}/CMakeLists.txt'
            return f'{cmake}:{self.cmake_line(cmake, name, word)}'

        for t, folder in owner.items():
            if t not in builds:
                self.report('ARCHITECTURE.md', self.rows[folder].line, f'the map names {t}, which the build does not make')
        for name, (kind, folder, sources, links) in sorted(builds.items()):
            home = owner.get(name)
            if home is None:
                row = self.rows.get(self.unit(folder) or '')
                if row is not None and not row.anything and not folder.startswith(('tests/', 'bench')):
                    self.problems.append(f'{at(folder, name)}: builds {name}, which the map does not name')
                continue
            row = self.rows[home]
            if row.anything:
                continue
            libraries = [t for t in row.targets if builds.get(t, ('',))[0] not in ('EXECUTABLE', '')]
            if len(libraries) > 1 and name == libraries[1]:
                self.problems.append(f'{at(folder, name)}: {home} builds {len(libraries)} libraries '
                                     f'({", ".join(libraries)}): give each a folder of its own')
            # What the target's files include: its sources, and for the
            # folder's library all the headers of the folder as well.
            mine = [x for x in sources if x.endswith(SOURCE_SUFFIXES)]
            for x in mine:
                if self.unit(x) != home:
                    self.problems.append(f'{at(folder, name, os.path.relpath(x, folder))}: {name} compiles {x}, '
                                         f'which lies outside {home}')
            if kind != 'EXECUTABLE':
                mine += [h for h in self.files if h.endswith(('.h', '.hpp')) and self.unit(h) == home]
            used = set()
            for f in mine:
                for text in self.lines(f):
                    inc, angled = include_of(text)
                    to = inc and self.resolve(f, inc, angled)
                    if to and self.unit(to) != home and to not in row.entries:
                        used.add(self.unit(to))
            linked = {owner[l]: l for l in links if l in owner}
            for folder_linked, lib in sorted(linked.items()):
                if folder_linked not in used and folder_linked != home:
                    self.problems.append(f'{at(folder, name, lib)}: {name} links {lib}, but none of its files '
                                         f'includes a header of {folder_linked}')
            for u in sorted(x for x in used if x):
                libs = [t for t in self.rows[u].targets if builds.get(t, ('',))[0] != 'EXECUTABLE']
                if libs and not any(l in links for l in libs) and u in row.entries:
                    self.problems.append(f'{at(folder, name)}: {name} includes headers of {u} but does not link '
                                         f'{" or ".join(libs)}')

    def cmake_line(self, cmake, target, word=None):
        """The line of `cmake` where a command for `target` names `word`; without
        a word (or when no command names it), the line that links the target,
        else the one that makes it; 1 when the file has none of them."""
        lines = self.lines(cmake)
        commands, n = [], 0  # (command, [(line, text after the target or whole)])
        while n < len(lines):
            m = CMAKE_COMMAND.match(lines[n].split('#', 1)[0])
            if not m:
                n += 1
                continue
            body, depth = [], 0
            while n < len(lines):
                code = lines[n].split('#', 1)[0]
                body.append((n + 1, code))
                depth += code.count('(') - code.count(')')
                n += 1
                if depth <= 0:
                    break
            args = ' '.join(c for _, c in body).split('(', 1)[1].split()
            if args and args[0] == target:
                first_line, first = body[0]
                body[0] = (first_line, first.split('(', 1)[1].split(target, 1)[1])
                commands.append((m.group(1).lower(), first_line, body))
        if word:
            token = re.compile(r'(?<![\w./-])' + re.escape(word) + r'(?![\w./-])')
            for _, _, body in commands:
                for line, code in body:
                    if token.search(code):
                        return line
        for kind in ('target_link_libraries', 'add_library', 'add_executable'):
            for name, line, _ in commands:
                if name == kind:
                    return line
        return 1

    def lines(self, path):
        try:
            return open(os.path.join(self.root, path), encoding='utf-8', errors='replace').read().splitlines()
        except OSError:
            return []


def main():
    ap = argparse.ArgumentParser(description='Checks the includes (and links) of the tree against its map.')
    ap.add_argument('--root', default=os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    ap.add_argument('--map', help='the file with the ```layers block (default: ARCHITECTURE.md of the root)')
    ap.add_argument('--targets', help="the build's list of targets, their folders, sources and links")
    args = ap.parse_args()
    root = os.path.abspath(args.root)
    map_path = args.map or os.path.join(root, 'ARCHITECTURE.md')
    files = tree_files(root)
    try:
        layers = Layers(read_map(map_path), root, files, read_drawing(map_path))
        layers.validate(os.path.relpath(map_path, root) if map_path.startswith(root) else map_path)
    except MapError as e:
        print(f'layer map: {e}', file=sys.stderr)
        return 2
    layers.check_includes()
    if args.targets:
        layers.check_targets(args.targets)
    for p in layers.problems:
        print(p)
    if layers.problems:
        print(f'{len(layers.problems)} place(s) break the layer map ({os.path.relpath(map_path, root)})')
        return 1
    print(f'{len(files)} files keep to the layer map')
    return 0


if __name__ == '__main__':
    sys.exit(main())
