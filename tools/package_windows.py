#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Krevona File Finder developers
"""Makes the Windows downloads from the Windows build's programs, into OUT_DIR:

    krevona-file-finder-VERSION-setup.exe        the setup (makensis and
                                                 packaging/windows/krevona-file-finder.nsi)
    krevona-file-finder-VERSION-windows-x64.zip  the portable zip
    SHA256SUMS                                   both files' checksums, as sha256sum writes

VERSION is the project's version as it stands, "+" included. The programs are stripped
copies; the licence and the readme get Windows line ends (CRLF), which every Notepad
shows. The zip holds its files at the top. Every time in them is the commit's day (the
programs' link time, the files' times in the zip and in the setup), so that the same
code gives the same downloads.

Usage: package_windows.py --version V --vi-version 1.3.0.0 --day YYYY-MM-DD
           --makensis PATH --strip PATH --icon ICO --source-dir DIR --out-dir DIR
           WINDOW_EXE FIND_EXE
"""
import argparse
import calendar
import hashlib
import os
import pathlib
import shutil
import subprocess
import sys
import zipfile

NAME = "krevona-file-finder"


def with_crlf(text):
    return text.replace("\r\n", "\n").replace("\n", "\r\n")


def stage(args, stage_dir, epoch):
    """The files to ship, under the names they ship with."""
    if stage_dir.exists():
        shutil.rmtree(stage_dir)
    stage_dir.mkdir(parents=True)
    # strip writes the PE header's time stamp anew: SOURCE_DATE_EPOCH fixes it.
    env = dict(os.environ, SOURCE_DATE_EPOCH=str(epoch))
    for program in (args.window_exe, args.find_exe):
        target = stage_dir / pathlib.Path(program).name
        subprocess.run([args.strip, "-o", str(target), program], check=True, env=env)
    source = pathlib.Path(args.source_dir)
    texts = {"LICENSE.txt": source / "LICENSE",
             "README.txt": source / "packaging" / "windows" / "README.txt"}
    for name, path in texts.items():
        (stage_dir / name).write_bytes(with_crlf(path.read_text(encoding="utf-8")).encode())
    names = ["krevona-file-finder.exe", "krevona-find.exe", "LICENSE.txt", "README.txt"]
    # The setup keeps each file's time.
    for name in names:
        os.utime(stage_dir / name, (epoch, epoch))
    return names


def make_zip(path, stage_dir, names, day):
    year, month, date = day
    with zipfile.ZipFile(path, "w", compression=zipfile.ZIP_DEFLATED, compresslevel=9) as z:
        for name in names:
            info = zipfile.ZipInfo(name, date_time=(max(year, 1980), month, date, 0, 0, 0))
            info.compress_type = zipfile.ZIP_DEFLATED
            info.create_system = 0  # MS-DOS attributes, as Windows' own zips have
            info.external_attr = 0x20  # FILE_ATTRIBUTE_ARCHIVE
            z.writestr(info, (stage_dir / name).read_bytes())


def main(argv):
    parser = argparse.ArgumentParser()
    for option in ("--version", "--vi-version", "--day", "--makensis", "--strip", "--icon",
                   "--source-dir", "--out-dir"):
        parser.add_argument(option, required=True)
    parser.add_argument("window_exe")
    parser.add_argument("find_exe")
    args = parser.parse_args(argv)

    out = pathlib.Path(args.out_dir).resolve()
    stage_dir = out / "package-windows"
    day = tuple(int(part) for part in args.day.split("-"))
    epoch = calendar.timegm(day + (0, 0, 0))
    names = stage(args, stage_dir, epoch)
    base = f"{NAME}-{args.version}"
    setup = out / f"{base}-setup.exe"
    archive = out / f"{base}-windows-x64.zip"
    # The downloads of earlier versions go, so that only these are there to publish.
    for pattern in (f"{NAME}-*-setup.exe", f"{NAME}-*-windows-x64.zip"):
        for old in out.glob(pattern):
            old.unlink()
    nsi = pathlib.Path(args.source_dir).resolve() / "packaging" / "windows" / f"{NAME}.nsi"
    defines = {"VERSION": args.version, "VI_VERSION": args.vi_version,
               "STAGE": str(stage_dir), "ICON": str(pathlib.Path(args.icon).resolve()),
               "OUTFILE": str(setup)}
    # makensis on Linux takes "-" for its options; each define is one argument, so paths
    # with blanks need no quoting.
    command = [args.makensis, "-V2", "-WX", "-NOCD"]
    command += [f"-D{key}={value}" for key, value in defines.items()]
    subprocess.run(command + [str(nsi)], check=True)
    make_zip(archive, stage_dir, names, day)

    lines = []
    for path in (setup, archive):
        digest = hashlib.sha256(path.read_bytes()).hexdigest()
        lines.append(f"{digest}  {path.name}\n")
    (out / "SHA256SUMS").write_text("".join(lines), encoding="utf-8")
    for path in (setup, archive, out / "SHA256SUMS"):
        print(path)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
