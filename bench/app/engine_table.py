#!/usr/bin/env python3
"""Times every export engine on the long document, per page and per phase, beside LibreOffice.

export_document runs each engine with --repeat, so each phase is the median of the rounds and
the start-up stays out; the whole process is timed too (processor seconds of one export, peak
memory), as LibreOffice's headless conversion of the same RTF to the nearest format is. With
--sizes the document is written at several lengths, so that each phase's time per page shows
whether it grows with the pages alone. Nothing here asserts a time: it prints tables.

usage: engine_table.py --exe build/x/bench/export_document [--cpus 2,3] [--rounds 3]
                       [--sizes 60,120,240] [--engines pdf,rtf] [--libreoffice-rounds 2]
"""
import argparse
import os
import re
import statistics
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))

# Our engines: (name, output extension, save filter number or None for the extension's engine).
ENGINES = [("pdf", "pdf", None), ("rtf", "rtf", None), ("htm", "htm", None), ("xhtml", "htm", 4),
           ("svg", "svg", None), ("txt", "txt", None), ("xls", "xls", None), ("dif", "dif", None),
           ("wb1", "wb1", None), ("wk1", "wk1", None), ("slk", "slk", None), ("png", "png", None),
           ("tif", "tif", None), ("bmp", "bmp", None), ("jpg", "jpg", None), ("emf", "emf", None),
           ("wmf", "wmf", None)]

# LibreOffice's nearest conversion for each of ours; png and svg convert the first page only.
LIBREOFFICE_TARGET = {"pdf": "pdf", "rtf": "rtf", "htm": "html", "xhtml": "xhtml:XHTML Writer File:UTF8",
                      "svg": "svg", "txt": "txt", "xls": "xls", "dif": "xls", "wb1": "xls", "wk1": "xls",
                      "slk": "xls", "png": "png", "tif": "png", "bmp": "png", "jpg": "png", "emf": "svg",
                      "wmf": "svg"}
FIRST_PAGE_ONLY = {"png", "svg"}

PHASES = ["load", "format", "paginate", "page metafiles", "engine"]


def timed(command, cpus):
    """Runs COMMAND pinned to CPUS under /usr/bin/time; gives (its output, cpu seconds, peak MiB, status)."""
    with tempfile.NamedTemporaryFile("r", suffix=".time") as report:
        full = ["/usr/bin/time", "-o", report.name, "-f", "%U %S %M", "taskset", "-c", cpus] + command
        run = subprocess.run(full, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        user, system, kilobytes = report.read().split()[-3:]
    return run.stdout, float(user) + float(system), int(kilobytes) / 1024.0, run.returncode


def rounds_of(report):
    """Each round's figures from export_document's report, as {name: number}."""
    rounds, current = [], None
    for line in report.splitlines():
        if line.startswith("median of"):
            break
        match = re.match(r"(pages|round|load|format|paginate|page metafiles|engine|total|cpu|peak memory): ([\d.]+)",
                         line)
        if not match:
            continue
        name, value = match.group(1), float(match.group(2))
        if name == "round" or (name == "pages" and current is None):
            current = {}
            rounds.append(current)
        current[name] = value
    return [r for r in rounds if "pages" in r]


def measure_ours(exe, document, engine, workdir, cpus, rounds):
    name, extension, filter_number = engine
    output = os.path.join(workdir, "out." + extension)
    command = [exe, "--repeat", str(rounds)] + (["--filter", str(filter_number)] if filter_number else [])
    report, cpu, peak, status = timed(command + [document, output], cpus)
    for leftover in os.listdir(workdir):
        os.remove(os.path.join(workdir, leftover))
    if status != 0:
        return {"error": report.strip().splitlines()[-1] if report.strip() else "status %d" % status}
    done = rounds_of(report)
    result = {phase: statistics.median(r[phase] for r in done) for phase in PHASES + ["cpu"]}
    result["pages"] = int(done[0]["pages"])
    # One export as a process: the whole run less the processor time of the rounds after the first.
    result["process cpu"] = cpu - sum(r["cpu"] for r in done[1:]) / 1000.0
    result["peak"] = peak
    return result


def measure_libreoffice(document, target, workdir, cpus, rounds):
    profile = "file://" + os.path.join(workdir, "profile")
    command = ["soffice", "-env:UserInstallation=" + profile, "--headless", "--convert-to", target, "--outdir",
               os.path.join(workdir, "out"), document]
    if not os.path.isdir(os.path.join(workdir, "profile")):
        timed(command, cpus)  # the first run fills the profile
    runs = [timed(command, cpus) for _ in range(rounds)]
    written = os.listdir(os.path.join(workdir, "out")) if os.path.isdir(os.path.join(workdir, "out")) else []
    for leftover in written:
        os.remove(os.path.join(workdir, "out", leftover))
    if not written:
        said = [line for line in runs[0][0].splitlines() if "rror" in line] or ["no file written"]
        return {"error": said[0].strip()[:100]}
    return {"cpu": statistics.median(r[1] for r in runs), "peak": max(r[2] for r in runs)}


def write_document(pages, workdir):
    path = os.path.join(workdir, "long%d.rtf" % pages)
    subprocess.run([sys.executable, os.path.join(HERE, "make_long_rtf.py"), path, "--pages", str(pages)], check=True)
    return path


def print_table(pages_asked, results, libreoffice):
    print("\n%d-page document (asked); ours: median per page in ms, one export as a process; LibreOffice beside"
          % pages_asked)
    print("%-6s %5s %7s %7s %8s %9s %8s %8s %8s | %8s %8s %7s %7s" %
          ("engine", "pages", "load", "format", "paginate", "metafiles", "engine", "cpu s", "peak MiB",
           "LO cpu s", "LO MiB", "cpu x", "mem x"))
    for name, ours in results:
        if "error" in ours:
            print("%-6s failed: %s" % (name, ours["error"]))
            continue
        pages = ours["pages"]
        row = "%-6s %5d %7.3f %7.3f %8.3f %9.3f %8.3f %8.2f %8.1f" % (
            name, pages, *(ours[p] / pages for p in PHASES), ours["process cpu"], ours["peak"])
        theirs = libreoffice.get(name)
        if theirs is None:
            pass
        elif "error" in theirs:
            row += " | LibreOffice failed: " + theirs["error"]
        else:
            note = " (first page only)" if LIBREOFFICE_TARGET[name].split(":")[0] in FIRST_PAGE_ONLY else ""
            row += " | %8.2f %8.1f %7.1f %7.1f%s" % (theirs["cpu"], theirs["peak"], theirs["cpu"] / ours["process cpu"],
                                                     theirs["peak"] / ours["peak"], note)
        print(row, flush=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--exe", required=True, help="export_document as built")
    parser.add_argument("--cpus", default="2,3", help="the processors to pin to (taskset -c)")
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--sizes", default="240", help="document lengths in pages, comma-separated")
    parser.add_argument("--engines", default=",".join(e[0] for e in ENGINES))
    parser.add_argument("--libreoffice-rounds", type=int, default=2, help="0 leaves LibreOffice out")
    args = parser.parse_args()
    wanted = args.engines.split(",")
    engines = [e for e in ENGINES if e[0] in wanted]
    exe = os.path.abspath(args.exe)
    with tempfile.TemporaryDirectory(prefix="engine_table") as workdir:
        out = os.path.join(workdir, "out")
        os.makedirs(out)
        sizes = [int(s) for s in args.sizes.split(",")]
        for pages in sizes:
            document = write_document(pages, workdir)
            results = [(e[0], measure_ours(exe, document, e, out, args.cpus, args.rounds)) for e in engines]
            libreoffice = {}
            if args.libreoffice_rounds > 0 and pages == max(sizes):
                by_target = {}
                for name, _, _ in engines:
                    target = LIBREOFFICE_TARGET[name]
                    if target not in by_target:
                        by_target[target] = measure_libreoffice(document, target, workdir, args.cpus,
                                                                args.libreoffice_rounds)
                    libreoffice[name] = by_target[target]
            print_table(pages, results, libreoffice)


if __name__ == "__main__":
    main()
