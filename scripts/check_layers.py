#!/usr/bin/env python3
"""Checks that the program's folders are layers: a file includes only from
its own layer or below, window-free code includes no window code, and every
static library links only libraries of its layer or below, without a cycle.

    scripts/check_layers.py [ROOT]
    scripts/check_layers.py --libraries BUILD_TREE [NM]

Prints one line per fault (file:line: what) and exits 1 when there is one.
With --libraries it reads the static libraries a build tree made (with the
nm of that tree's toolchain) and checks that every symbol a library takes
from another of them comes from one it links, directly or not: so the
libraries link in layer order with no reference running back up.
The layers, from the ground up:

    0  resources/
    1  model/
    2  library/
    3  digital/  analog/  editor/        (window-free)
    4  the _win halves of model/ library/ digital/ analog/ editor/
    5  shell/                            (window-free)
    6  shell/ _win half
    apart: gripbar/, zephran/, cvrt/, tools/ (programs and the tool-window
    library: they may include the ground below them, nothing includes them
    but the shell's window code, which uses GRIPBAR's interface header)

A file belongs to the _win half of its folder when its name ends in _win.cpp
or _win.h; every other file of a layered folder is window-free and includes
neither <windows.h> nor a _win header.
"""
import os
import re
import subprocess
import sys

LAYERED = {'resources': 0, 'model': 1, 'library': 2, 'digital': 3, 'analog': 3, 'editor': 3, 'shell': 5}
WINDOW_HALF = {'model': 4, 'library': 4, 'digital': 4, 'analog': 4, 'editor': 4, 'shell': 6}
APART = {'gripbar', 'zephran', 'cvrt', 'tools'}
# What a program apart may include besides its own folder.
APART_MAY_INCLUDE = {'resources', 'model', 'library'}
# The one header of a folder apart that layered code may include, and who.
APART_INTERFACES = {'gripbar/gripbar.h': 'shell'}
WINDOW_HEADERS = {'windows.h', 'commdlg.h', 'shellapi.h', 'winspool.h', 'mmsystem.h'}
# Each static library and its layer (folder and half).
LIBRARIES = {
    'fq_model_platform': ('model', 1), 'fq_model': ('model', 1), 'fq_model_win': ('model', 4),
    'fq_library': ('library', 2), 'fq_library_win': ('library', 4),
    'fq_digital': ('digital', 3), 'fq_digital_win': ('digital', 4),
    'fq_analog': ('analog', 3), 'fq_analog_win': ('analog', 4),
    'fq_editor': ('editor', 3), 'fq_editor_win': ('editor', 4),
    'fq_shell': ('shell', 5), 'fq_shell_win': ('shell', 6),
}

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def is_window_file(path):
    return re.search(r'_win\.(h|cpp)$', path) is not None


def layer_of(path):
    """(folder, rank) of a program file, rank None for a folder apart."""
    folder = path.split('/')[0]
    if folder in LAYERED:
        rank = WINDOW_HALF[folder] if is_window_file(path) and folder in WINDOW_HALF else LAYERED[folder]
        return folder, rank
    if folder in APART:
        return folder, None
    return None, None


def source_files(root):
    for folder in list(LAYERED) + sorted(APART):
        top = os.path.join(root, folder)
        for base, _, names in os.walk(top):
            for name in sorted(names):
                if name.endswith(('.h', '.cpp')):
                    yield os.path.relpath(os.path.join(base, name), root).replace(os.sep, '/')


def include_faults(root, path):
    folder, rank = layer_of(path)
    window_free = folder in LAYERED and not is_window_file(path)
    with open(os.path.join(root, path), encoding='utf-8', errors='replace') as text:
        for number, line in enumerate(text, 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            quote, target = match.groups()
            where = f'{path}:{number}'
            if quote == '<':
                if window_free and target.lower() in WINDOW_HEADERS:
                    yield f'{where}: window-free code includes <{target}>'
                continue
            if '/' not in target:
                target = f'{os.path.dirname(path)}/{target}'
            target_folder, target_rank = layer_of(target)
            if target_folder is None:
                continue
            if window_free and is_window_file(target):
                yield f'{where}: window-free code includes the window code "{target}"'
            elif target_folder in APART and target_folder != folder:
                allowed = APART_INTERFACES.get(target) == folder and not window_free
                if not allowed:
                    yield f'{where}: includes "{target}" of {target_folder}/, which stands apart'
            elif rank is None:
                if target_folder != folder and target_folder not in APART_MAY_INCLUDE:
                    yield f'{where}: {folder}/ stands apart and may not include "{target}"'
            elif target_rank is not None and target_rank > rank:
                yield f'{where}: includes "{target}" from a layer above its own'


def cmake_links(root):
    """Each library's declared links, from every CMakeLists.txt of the tree."""
    links = {}
    pattern = re.compile(r'target_link_libraries\s*\(\s*(\w+)([^)]*)\)', re.S)
    for base, dirs, names in os.walk(root):
        dirs[:] = [d for d in dirs if not d.startswith(('build', '.'))]
        if 'CMakeLists.txt' not in names:
            continue
        path = os.path.join(base, 'CMakeLists.txt')
        text = open(path, encoding='utf-8').read()
        for match in pattern.finditer(text):
            target = match.group(1)
            if target not in LIBRARIES:
                continue
            line = text.count('\n', 0, match.start()) + 1
            where = f'{os.path.relpath(path, root)}:{line}'
            for word in match.group(2).split():
                if word in LIBRARIES:
                    links.setdefault(target, []).append((word, where))
    return links


def link_faults(root):
    links = cmake_links(root)
    for library, uses in sorted(links.items()):
        rank = LIBRARIES[library][1]
        for used, where in uses:
            if LIBRARIES[used][1] > rank:
                yield f'{where}: {library} links {used}, a library of a layer above its own'
    # No cycle, not even between the libraries of one layer.
    state = {}

    def visit(library, trail):
        state[library] = 'open'
        for used, where in links.get(library, []):
            if state.get(used) == 'open':
                cycle = trail[trail.index(used):] + [used] if used in trail else [library, used]
                yield f'{where}: the libraries link in a cycle: {" -> ".join(cycle)}'
            elif used not in state:
                yield from visit(used, trail + [used])
        state[library] = 'done'

    for library in sorted(links):
        if library not in state:
            yield from visit(library, [library])


def archive_symbols(nm, archive):
    """The symbols an archive defines and those it leaves undefined."""
    defined, undefined = set(), set()
    output = subprocess.run([nm, '-g', archive], capture_output=True, text=True, check=True).stdout
    for line in output.splitlines():
        fields = line.split()
        if len(fields) >= 2 and fields[-2] == 'U':
            undefined.add(fields[-1])
        elif len(fields) == 3 and fields[1] in 'TDBRVWSGC':
            defined.add(fields[2])
    return defined, undefined - defined


def symbol_faults(root, tree, nm):
    links = cmake_links(root)
    archives = {}
    for library, (folder, _) in LIBRARIES.items():
        path = os.path.join(tree, folder, f'lib{library}.a')
        if os.path.exists(path):
            archives[library] = archive_symbols(nm, path)
    if 'fq_model' not in archives:
        yield f'{tree}: no libraries found (build the tree first)'
        return
    owner = {}
    for library, (defined, _) in archives.items():
        for symbol in defined:
            owner.setdefault(symbol, library)

    def reach(library, seen):
        for used, _ in links.get(library, []):
            if used not in seen:
                seen.add(used)
                reach(used, seen)
        return seen

    for library, (_, undefined) in sorted(archives.items()):
        reachable = reach(library, set())
        for symbol in sorted(undefined):
            source = owner.get(symbol)
            if source and source != library and source not in reachable:
                yield f'{library}: needs {symbol} from {source}, which it does not link'


def main():
    args = sys.argv[1:]
    here = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..')
    if args[:1] == ['--libraries']:
        faults = list(symbol_faults(os.path.abspath(here), args[1], args[2] if len(args) > 2 else 'nm'))
        for fault in faults:
            print(fault)
        return 1 if faults else 0
    root = os.path.abspath(args[0] if args else here)
    faults = []
    for path in source_files(root):
        faults.extend(include_faults(root, path))
    faults.extend(link_faults(root))
    for fault in faults:
        print(fault)
    if faults:
        print(f'{len(faults)} layer fault(s)', file=sys.stderr)
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
