"""Headless LibreOffice for the tests and the benchmark: a private profile and the extension as
a bundled extension of a directory of the run's own (nothing is written to the system's or the
user's folders), every process it starts ended when it is done, also on failure or time-out."""
import os
import shutil
import signal
import subprocess
import time

SOFFICE = os.environ.get("VELMORA_SOFFICE", "/usr/lib/libreoffice/program/soffice")

# CSV import: comma, double quote, UTF-8, from line 1, column 1 as text (the rest standard),
# English (US) locale, quoted fields not forced to text, no special numbers, formulas evaluated.
IMPORT_FILTER = "CSV:44,34,76,1,1/2,1033,false,false,false,false,false,-1,true"
# CSV export: the same dialect, each cell as shown.
EXPORT_FILTER = "csv:Text - txt - csv (StarCalc):44,34,76,1,,1033,false,true,true,false,false"


class Office:
    def __init__(self, work_dir, extension_stage):
        self.work_dir = work_dir
        self.profile = os.path.join(work_dir, "profile")
        self.bundled = os.path.join(work_dir, "extensions")
        os.makedirs(self.bundled, exist_ok=True)
        target = os.path.join(self.bundled, "velmora-calc")
        if extension_stage and not os.path.exists(target):
            shutil.copytree(extension_stage, target)

    def convert(self, source, out_dir, timeout, wrapper=(), import_filter=IMPORT_FILTER, export_filter=EXPORT_FILTER):
        """Loads source (recalculating it) and writes it as CSV into out_dir; returns the
        processes' CPU and wall seconds. wrapper comes before the command (taskset, perf).
        Raises on failure or time-out, every process ended."""
        command = list(wrapper) + [SOFFICE, "-env:UserInstallation=file://" + self.profile,
                   "-env:BUNDLED_EXTENSIONS=file://" + self.bundled,
                   "--headless", "--invisible", "--norestore", "--nologo", "--nodefault",
                   "--infilter=" + import_filter, "--convert-to", export_filter, "--outdir", out_dir, source]
        env = {"PATH": "/usr/bin:/bin", "HOME": self.work_dir, "LANG": "C.UTF-8", "LC_ALL": "C.UTF-8",
               "TMPDIR": self.work_dir, "SAL_USE_VCLPLUGIN": "svp"}
        before = os.times()
        start = time.monotonic()
        process = subprocess.Popen(command, env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                   start_new_session=True)
        try:
            output, _ = process.communicate(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise RuntimeError(f"soffice did not finish {os.path.basename(source)} in {timeout} s")
        finally:
            end_group(process)
        wall = time.monotonic() - start
        after = os.times()
        if process.returncode != 0:
            raise RuntimeError(f"soffice failed ({process.returncode}): {output.decode(errors='replace')}")
        cpu = (after.children_user - before.children_user) + (after.children_system - before.children_system)
        return cpu, wall


def end_group(process):
    """Ends the process and every process of its session (soffice starts soffice.bin)."""
    for sig in (signal.SIGTERM, signal.SIGKILL):
        try:
            os.killpg(process.pid, sig)
        except ProcessLookupError:
            return
        try:
            process.wait(timeout=5)
        except subprocess.TimeoutExpired:
            continue
        # The group may outlive its leader.
        try:
            os.killpg(process.pid, 0)
        except ProcessLookupError:
            return
        time.sleep(0.2)
