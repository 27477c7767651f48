#!/usr/bin/env python3
# capture_cli_test.py: runs zephyn-capture on the fixture captures and checks its output; the mbox is read with mailbox.
import fcntl
import mailbox
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import unittest

PROGRAM = sys.argv[1] if len(sys.argv) > 1 else "zephyn-capture"
DATA = sys.argv[2] if len(sys.argv) > 2 else "."


def run(*args):
    done = subprocess.run([PROGRAM, *args], capture_output=True, timeout=60)
    return done.returncode, done.stdout.decode("latin-1"), done.stderr.decode("latin-1")


def data(name):
    return os.path.join(DATA, name)


def fixture_position(name, text):
    with open(data(name), "rb") as f:
        return f.read().index(text.encode()) + 1


class Index(unittest.TestCase):
    def test_forum_index_is_sorted_by_section_subject_and_date(self):
        code, out, _ = run("index", data("forum.cap"), "--kind", "forum")
        self.assertEqual(code, 0)
        rows = [line.split("\t") for line in out.splitlines()]
        self.assertEqual([r[2] for r in rows], ["-1", "2", "4", "4", "4"])
        self.assertEqual([r[3] for r in rows], ["Welcome", "Gardening tools"] + ["Printer setup"] * 3)
        self.assertEqual(rows[2][0], str(fixture_position("forum.cap", "#: 123456")))
        self.assertEqual(rows[2][1], "07-Feb-92 14:05:38")
        self.assertEqual([r[1] for r in rows[2:]], ["07-Feb-92 14:05:38", "07-Feb-92 15:10:00", "10-Feb-92 08:00:00"])

    def test_filter_keeps_chosen_sections(self):
        code, out, _ = run("index", data("forum.cap"), "--kind", "forum", "--filter", ",2,-1,")
        self.assertEqual(code, 0)
        self.assertEqual([l.split("\t")[3] for l in out.splitlines()], ["Welcome", "Gardening tools"])

    def test_mail_and_outbox(self):
        code, out, _ = run("index", data("mail.cap"), "--kind", "mail")
        self.assertEqual(code, 0)
        self.assertEqual(sorted(l.split("\t")[3] for l in out.splitlines()), ["Lunch", "Meeting", "Re: your order"])
        code, out, _ = run("index", data("outbox.cap"), "--kind", "outbox")
        self.assertEqual(code, 0)
        self.assertEqual([l.split("\t")[3] for l in out.splitlines()],
                         ["New topic", "Short item", "Printer setup", "Upload"])

    def test_lone_line_feeds(self):
        code, out, _ = run("index", data("forum-lf.cap"), "--kind", "forum")
        self.assertEqual(code, 0)
        self.assertEqual([l.split("\t")[3] for l in out.splitlines()],
                         ["Gardening tools", "Printer setup", "Printer setup"])

    def test_malformed_file_gives_an_empty_index_and_status_one(self):
        with tempfile.NamedTemporaryFile(suffix=".cap", delete=False) as f:
            f.write(b"\r\n#: x S/\r\n\x00\xff#: 12 S3/\r\n#: 5 S1/x\r\nnot a date\r\n" * 50)
        try:
            code, out, err = run("index", f.name, "--kind", "forum")
            self.assertEqual((code, out, err), (1, "", ""))
            code, out, _ = run("export-mbox", f.name, "--kind", "forum")
            self.assertEqual((code, out), (1, ""))
        finally:
            os.unlink(f.name)


class Show(unittest.TestCase):
    def test_forum_message(self):
        position = fixture_position("forum.cap", "#: 123457")
        code, out, _ = run("show", data("forum.cap"), str(position), "--kind", "forum")
        self.assertEqual(code, 0)
        header, body = out.split("\n\n", 1)
        fields = dict(line.split(": ", 1) for line in header.splitlines())
        self.assertEqual(fields["number"], "123457")
        self.assertEqual(fields["thread"], "123456")
        self.assertEqual(fields["note"], "X")
        self.assertEqual(fields["subject"], "#123456-Printer setup")
        self.assertEqual(fields["from"], "Jane Doe 1,2")
        self.assertEqual(body, "Check the cable.\n\n")

    def test_file_item_and_missing_message(self):
        position = fixture_position("outbox.cap", "~X\tBINARY")
        code, out, _ = run("show", data("outbox.cap"), str(position), "--kind", "outbox")
        self.assertEqual(code, 0)
        self.assertIn("\nSEND FILE: README.ZIP\nSEND TYPE: BINARY\nReturn Reciept Requested\n", out)
        code, out, err = run("show", data("forum.cap"), "999999", "--kind", "forum")
        self.assertEqual((code, out), (1, ""))
        self.assertEqual(len(err.splitlines()), 1)

    def test_a_position_inside_a_message_is_not_the_next_message(self):
        start = fixture_position("forum.cap", "#: 123457")
        for position in (1, start - 3, start + 1):
            code, out, err = run("show", data("forum.cap"), str(position), "--kind", "forum")
            self.assertEqual((code, out), (1, ""), position)
            self.assertIn("no message starts at position %d" % position, err)


class Headers(unittest.TestCase):
    def test_sections_with_selections_and_date(self):
        code, out, _ = run("headers", data("HEADERS.MQS"), "--sections", "13")
        self.assertEqual(code, 0)
        self.assertEqual(out.splitlines(), [
            "04 Hardware",
            "  A S Class\t12\t123\t",
            "* Printer trouble\t\t124\t",
            "  No replies here\t\t125\t",
            "07 General",
            "* Soil\t1\t130\t",
            "  Late bloomers\t\t133\t",
            "12 Compost Heaps",
            "  Compost\t\t131\t",
            "  Worms\t\t132\t",
            "06-Feb-92",
        ])


class Catalog(unittest.TestCase):
    def test_libraries_and_entry_count(self):
        code, out, _ = run("catalog", os.path.join(DATA, "..", "catalog_mixed.cap"), "--libraries", "10")
        self.assertEqual(code, 0)
        self.assertEqual(out.splitlines(), [
            "02 Library",
            "  NOTES.TXT\t1K\t01-Mar-92\t\t",
            "  BOOK.ZIP\t12K\t02-Mar-92\tA book\t",
            "2",
        ])


class Search(unittest.TestCase):
    def test_every_position(self):
        with open(data("forum.cap"), "rb") as f:
            content = f.read()
        expected = [i + 1 for i in range(len(content)) if content[i:i + 7].lower() == b"printer"]
        code, out, _ = run("search", data("forum.cap"), "PRINTER")
        self.assertEqual(code, 0)
        self.assertEqual([int(p) for p in out.split()], expected)
        code, out, _ = run("search", data("forum.cap"), "PRINTER", "--case")
        self.assertEqual((code, out), (1, ""))
        code, out, _ = run("search", data("forum.cap"), "\\r\\n#:", "--escapes")
        self.assertEqual(len(out.split()), 6)


class ExportMbox(unittest.TestCase):
    def export(self, name, kind):
        code, out, err = run("export-mbox", data(name), "--kind", kind)
        self.assertEqual(code, 0, err)
        handle, path = tempfile.mkstemp(suffix=".mbox")
        with os.fdopen(handle, "wb") as f:
            f.write(out.encode("latin-1"))
        self.addCleanup(os.unlink, path)
        box = mailbox.mbox(path)
        self.addCleanup(box.close)
        return list(box)

    def test_forum_threads_survive(self):
        messages = self.export("forum.cap", "forum")
        self.assertEqual(len(messages), 5)
        self.assertEqual([m["Subject"] for m in messages],
                         ["Printer setup", "Re: Printer setup", "Welcome", "Gardening tools", "Re: Printer setup"])
        ids = [m["Message-ID"] for m in messages]
        self.assertEqual(len(set(ids)), 5)
        root, reply, _, _, second = messages
        self.assertEqual(root["Message-ID"], "<123456.4.WRITERS@zephyn.invalid>")
        self.assertIsNone(root["In-Reply-To"])
        self.assertEqual(reply["In-Reply-To"], root["Message-ID"])
        self.assertEqual(second["In-Reply-To"], reply["Message-ID"])
        self.assertEqual(second["References"].split(), [root["Message-ID"], reply["Message-ID"]])
        self.assertEqual(root["From"], "John Smith <765.210@cis.invalid>")
        self.assertEqual(root["Date"], "Fri, 07 Feb 1992 14:05:38 -0000")
        self.assertEqual(reply["To"], "John Smith <765.210@cis.invalid>")
        self.assertEqual(root.get_payload(), "My printer will not print.\n\n    Any ideas?\nThere is no reply.\n\n")

    def test_mail(self):
        messages = self.export("mail.cap", "mail")
        self.assertEqual([m["Subject"] for m in messages], ["Lunch", "Re: your order", "#12-Meeting"])
        self.assertEqual(messages[1]["From"], "pat@example.com")
        self.assertEqual(messages[1]["Date"], "Fri, 07 Feb 1992 14:01:00 -0500")
        self.assertIn("Date: Mon, 13 Jan 92", messages[1].get_payload())
        self.assertEqual(len({m["Message-ID"] for m in messages}), 3)

    def test_from_lines_in_bodies_are_quoted(self):
        with tempfile.NamedTemporaryFile(suffix=".cap", delete=False) as f:
            f.write(b"\r\n#: 1 S1/x\r\n07-Feb-92 10:00:00\r\nSb: s\r\nFm: a 1,2\r\nTo: b\r\n\r\n"
                    b"From here on\r\n>From there\r\nend\r\n")
        self.addCleanup(os.unlink, f.name)
        code, out, _ = run("export-mbox", f.name, "--kind", "forum")
        self.assertEqual(code, 0)
        self.assertIn("\n>From here on\n>>From there\nend\n", out)
        self.assertEqual(out.count("\nFrom "), 0)
        self.assertTrue(out.startswith("From 1.2@cis.invalid "))


class ExportMboxEdges(unittest.TestCase):
    def test_internet_sender_without_address(self):
        with tempfile.NamedTemporaryFile(suffix=".cap", delete=False) as f:
            f.write(b"\r\nDate: 07-Feb-92 13:59 EST\r\nFrom: INTERNET:\r\nSubj: Empty\r\n\r\nx\r\n")
        self.addCleanup(os.unlink, f.name)
        code, out, _ = run("export-mbox", f.name, "--kind", "mail")
        self.assertEqual(code, 0)
        from_line = out.splitlines()[0].split(" ")
        self.assertEqual(from_line[1], "nobody@cis.invalid", "a From_ line names a sender")
        self.assertIn("\nFrom: nobody@cis.invalid\n", out)


class SearchAll(unittest.TestCase):
    """search-all over a small program directory: a forum's messages and the mail, as TSV."""

    def setUp(self):
        self.home = tempfile.mkdtemp()
        with open(os.path.join(self.home, "Zephyn.INI"), "w") as f:
            f.write("[User Profile]\nFLAGS=YYYYYY\n")
        with open(os.path.join(self.home, "FORUMS.INI"), "w") as f:
            f.write("[WRITERS]\nTitle=Writers\n")
        for fixture, name in (("forum.cap", "WRITERS.MSG"), ("mail.cap", "MAIL.MSG")):
            with open(data(fixture), "rb") as src, open(os.path.join(self.home, name), "wb") as dst:
                dst.write(src.read())

    def tearDown(self):
        shutil.rmtree(self.home, ignore_errors=True)

    def search(self, *args):
        return run("search-all", *args, "--home", self.home)

    def rows(self, out):
        lines = out.splitlines()
        self.assertEqual(lines[0].split("\t"), ["forum", "kind", "date", "sender", "subject", "file", "position", "snippet"])
        return [line.split("\t") for line in lines[1:]]

    def test_hits_name_the_file_and_position_with_the_words_marked(self):
        code, out, _ = self.search("cable")
        self.assertEqual(code, 0)
        rows = self.rows(out)
        self.assertEqual(len(rows), 1)
        forum, kind, date, sender, subject, path, position, snippet = rows[0]
        self.assertEqual((forum, kind, date, sender), ("WRITERS", "message", "07-Feb-92 15:10:00", "Jane Doe 1,2"))
        self.assertEqual(os.path.basename(path), "WRITERS.MSG")
        self.assertEqual(int(position), fixture_position("forum.cap", "#: 123457"))
        self.assertIn("[cable]", snippet)

    def test_filters_and_limit(self):
        code, out, _ = self.search("lunch", "--forum", "MAIL")
        self.assertEqual(code, 0)
        self.assertEqual([r[1] for r in self.rows(out)], ["mail"])
        code, out, _ = self.search("from:jane", "--limit", "1")
        self.assertEqual((code, len(self.rows(out))), (0, 1))
        code, out, _ = self.search("printer", "--since", "09-Feb-92")
        self.assertEqual([r[2] for r in self.rows(out)], ["10-Feb-92 08:00:00"])

    def test_nothing_found_and_bad_queries(self):
        code, out, _ = self.search("zeppelin")
        self.assertEqual((code, self.rows(out)), (1, []))
        code, _, err = self.search("printer AND")
        self.assertEqual(code, 2)
        self.assertIn("cannot be read", err)
        self.assertEqual(self.search("x", "--since", "someday")[0], 2)
        self.assertEqual(self.search("x", "--limit", "0")[0], 2)

    def test_a_program_directory_in_use_by_a_session_is_left_alone(self):
        # A running session holds the directory's lock file (pid, program, host; locked while it runs).
        lock_path = os.path.join(self.home, "Zephyn.lock")
        with open(lock_path, "w") as lock:
            lock.write("%d\nzephyn --session\n%s\n" % (os.getpid(), socket.gethostname()))
            lock.flush()
            fcntl.flock(lock, fcntl.LOCK_EX)
            code, out, err = self.search("cable")
            fcntl.flock(lock, fcntl.LOCK_UN)
        self.assertEqual((code, out), (3, ""))
        self.assertIn("is in use by zephyn --session (process %d" % os.getpid(), err)
        self.assertFalse(os.path.exists(os.path.join(self.home, "SEARCH.DB")), "the index was not touched")
        # The session is over (its process is gone from the lock): the search runs, and leaves no lock.
        with open(lock_path, "w") as lock:
            lock.write("999999999\nzephyn --session\n%s\n" % socket.gethostname())
        code, out, _ = self.search("cable")
        self.assertEqual(code, 0)
        self.assertFalse(os.path.exists(lock_path))


class BadInput(unittest.TestCase):
    def check(self, *args):
        code, out, err = run(*args)
        self.assertEqual(code, 2, args)
        self.assertEqual(out, "")
        self.assertEqual(len(err.strip().splitlines()), 1, err)
        self.assertTrue(err.startswith("zephyn-capture: "), err)

    def test_usage_errors(self):
        missing = data("no-such-file.cap")
        self.check("index", missing, "--kind", "forum")
        self.check("index", data("forum.cap"), "--kind", "news")
        self.check("index", data("forum.cap"))
        self.check("show", data("forum.cap"), "12x", "--kind", "forum")
        self.check("show", data("forum.cap"), "0", "--kind", "forum")
        self.check("headers", data("HEADERS.MQS"), "--sections", "-1")
        self.check("headers", missing, "--sections", "4")
        self.check("catalog", data("forum.cap"))
        self.check("search", missing, "x")
        self.check("export-mbox", data("outbox.cap"), "--kind", "outbox")
        self.check("export-mbox", DATA, "--kind", "forum")
        self.check("frobnicate", data("forum.cap"))
        self.check("index", data("forum.cap"), "--kind", "forum", "--bogus")
        self.check()


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0]], verbosity=1)
