#!/usr/bin/env python3
"""Every shared library a running game had mapped comes from a package that the game's package
brings: through its Depends (and theirs, as apt installs them), or through its own Recommends
(and their Depends). SDL and libepoxy open libGL, libEGL and libdecor's plugins at run time, so
dpkg-shlibdeps never sees them: this is the check that they are named.
  runtime_libs.py DEB MAPS_FILE...   (MAPS_FILE: a copy of /proc/PID/maps)
Prints each library with the package it came from; ends with status 1 naming those left out."""
import os
import re
import subprocess
import sys


def installed_packages():
    """name -> (Depends and Pre-Depends clauses, names it provides), for the installed packages."""
    packages, provided = {}, {}
    with open("/var/lib/dpkg/status", encoding="utf-8") as status:
        for stanza in status.read().split("\n\n"):
            fields, last = {}, None
            for line in stanza.splitlines():
                if line[:1] in (" ", "\t") and last:
                    fields[last] += " " + line.strip()
                elif ":" in line:
                    last, value = line.split(":", 1)
                    fields[last] = value.strip()
            if "install ok installed" not in fields.get("Status", ""):
                continue
            name = fields["Package"]
            packages[name] = clauses(fields.get("Pre-Depends", "")) + clauses(fields.get("Depends", ""))
            for virtual in clauses(fields.get("Provides", "")):
                provided.setdefault(virtual[0], []).append(name)
    return packages, provided


def clauses(field):
    """'a (>= 1) | b:any, c' -> [['a', 'b'], ['c']]"""
    result = []
    for clause in filter(None, (c.strip() for c in field.split(","))):
        result.append([re.split(r"[\s(:\[]", alt.strip(), maxsplit=1)[0] for alt in clause.split("|")])
    return result


def closure(roots, packages, provided):
    """The installed packages that the clauses bring, the first installed alternative of each."""
    seen, todo = set(), list(roots)
    while todo:
        for alt in todo.pop():
            names = [alt] if alt in packages else provided.get(alt, [])
            if names:
                for name in names[:1]:
                    if name not in seen:
                        seen.add(name)
                        todo.extend(packages[name])
                break
    return seen


def owners(paths):
    """library path -> package, as dpkg knows them (/lib paths too: merged /usr)."""
    asked = set(paths) | {re.sub(r"^/usr/lib/", "/lib/", p) for p in paths}
    out = subprocess.run(["dpkg-query", "-S", *sorted(asked)], capture_output=True, text=True).stdout
    found = {}
    for line in out.splitlines():
        package, path = line.split(": ", 1)
        for name in package.split(", "):
            found.setdefault(path, name.split(":")[0])
    return {p: found.get(p) or found.get(re.sub(r"^/usr/lib/", "/lib/", p)) for p in paths}


def main():
    deb, maps = sys.argv[1], sys.argv[2:]
    field = lambda name: subprocess.run(["dpkg-deb", "-f", deb, name], capture_output=True, text=True).stdout
    packages, provided = installed_packages()
    depends = closure(clauses(field("Depends")), packages, provided)
    recommends = closure(clauses(field("Recommends")), packages, provided) - depends
    # What the test itself preloads (the sanitized build's helper) is not the game's.
    preloaded = set(re.split(r"[: ]", os.environ.get("LD_PRELOAD", ""))) - {""}
    libraries = set()
    for name in maps:
        with open(name, encoding="utf-8") as lines:
            for line in lines:
                path = line.split()[-1] if len(line.split()) >= 6 else ""
                if (re.search(r"\.so(\.[0-9.]+)?$", path) or re.search(r"/lib[^/]*\.so", path)) and path not in preloaded:
                    libraries.add(path)
    missing = []
    for path, package in sorted(owners(sorted(libraries)).items()):
        how = "Depends" if package in depends else "Recommends" if package in recommends else None
        print(f"  {path}: {package or '(no package)'} ({how or 'NOT BROUGHT'})")
        if how is None:
            missing.append(f"{path} ({package or 'no package'})")
    if not libraries:
        print("no library in the maps given", file=sys.stderr)
        return 1
    if missing:
        print("not brought by the package's Depends or Recommends: " + ", ".join(missing), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
