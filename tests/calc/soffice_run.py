"""Headless LibreOffice for the tests and the benchmark: a private profile, and the extension
either as a bundled extension of a directory of the run's own or installed into that profile
with unopkg from the .oxt (nothing is written to the system's or the user's folders); every
process it starts is ended when it is done, also on failure or time-out."""
import os
import shutil
import signal
import subprocess
import time

SOFFICE = os.environ.get("VELMORA_SOFFICE", "/usr/lib/libreoffice/program/soffice")
UNOPKG = os.path.join(os.path.dirname(SOFFICE), "unopkg")

# CSV import: comma, double quote, UTF-8, from line 1, column 1 as text (the rest standard),
# English (US) locale, quoted fields not forced to text, no special numbers, formulas evaluated.
IMPORT_FILTER = "CSV:44,34,76,1,1/2,1033,false,false,false,false,false,-1,true"
# CSV export: the same dialect, each cell as shown.
EXPORT_FILTER = "csv:Text - txt - csv (StarCalc):44,34,76,1,,1033,false,true,true,false,false"


class Office:
    def __init__(self, work_dir, extension_stage=None, oxt=None, timeout=120):
        """With extension_stage, the unpacked extension is copied into a directory of bundled
        extensions; with oxt, the file is installed into the profile with unopkg, which does
        not run as root: then LibreOffice runs as the user nobody, in work_dir made its own."""
        self.work_dir = work_dir
        self.profile = os.path.join(work_dir, "profile")
        self.bundled = os.path.join(work_dir, "extensions")
        self.user = "nobody" if oxt and os.geteuid() == 0 else None
        os.makedirs(self.bundled, exist_ok=True)
        target = os.path.join(self.bundled, "velmora-calc")
        if extension_stage and not os.path.exists(target):
            shutil.copytree(extension_stage, target)
        if oxt:
            shutil.copy(oxt, os.path.join(work_dir, "velmora-calc.oxt"))
            if self.user:
                for root, dirs, files in os.walk(work_dir):
                    for name in [root] + [os.path.join(root, n) for n in dirs + files]:
                        shutil.chown(name, self.user)
            self._run([UNOPKG, "add", "-env:UserInstallation=file://" + self.profile,
                       os.path.join(work_dir, "velmora-calc.oxt")], timeout)

    def _environment(self):
        return {"PATH": "/usr/bin:/bin", "HOME": self.work_dir, "LANG": "C.UTF-8", "LC_ALL": "C.UTF-8",
                "TMPDIR": self.work_dir, "SAL_USE_VCLPLUGIN": "svp"}

    def _run(self, command, timeout):
        """Runs command (as the office's user) in a session of its own; its output on failure."""
        if self.user:
            runuser = shutil.which("runuser", path="/usr/sbin:/sbin:/usr/bin:/bin") or "runuser"
            command = [runuser, "-u", self.user, "--"] + command
        # In the run's own directory: the office's user may not enter the caller's (unopkg
        # goes back to it), such as a build below /root when the tests run as root.
        process = subprocess.Popen(command, env=self._environment(), stdout=subprocess.PIPE,
                                   stderr=subprocess.STDOUT, start_new_session=True, cwd=self.work_dir)
        try:
            output, _ = process.communicate(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise RuntimeError(f"{os.path.basename(command[-1])}: {command[0]} did not finish in {timeout} s")
        finally:
            end_group(process)
        if process.returncode != 0:
            raise RuntimeError(f"{' '.join(command[:2])} failed ({process.returncode}): "
                               f"{output.decode(errors='replace')}")

    def convert(self, source, out_dir, timeout, wrapper=(), import_filter=IMPORT_FILTER, export_filter=EXPORT_FILTER):
        """Loads source (recalculating it) and writes it as CSV into out_dir; returns the
        processes' CPU and wall seconds. wrapper comes before the command (taskset, perf).
        Raises on failure or time-out, every process ended."""
        command = list(wrapper) + [SOFFICE, "-env:UserInstallation=file://" + self.profile,
                                   "-env:BUNDLED_EXTENSIONS=file://" + self.bundled,
                                   "--headless", "--invisible", "--norestore", "--nologo", "--nodefault",
                                   "--infilter=" + import_filter, "--convert-to", export_filter, "--outdir", out_dir,
                                   source]
        before = os.times()
        start = time.monotonic()
        self._run(command, timeout)
        wall = time.monotonic() - start
        after = os.times()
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
