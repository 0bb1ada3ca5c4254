#!/usr/bin/env python3
"""scripts/make-parents-statement: the words the parents' corner takes from the privacy page, read
with an HTML parser; and assets/privacy/statement.json says what the page says now (CTest runs
this file)."""
import importlib.machinery
import os
import subprocess
import sys
import types
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SCRIPT = os.path.join(ROOT, 'scripts', 'make-parents-statement')
loader = importlib.machinery.SourceFileLoader('make_parents_statement', SCRIPT)
statement = types.ModuleType(loader.name)
loader.exec_module(statement)
BULLET = '\u2022 '


class ReadsThePage(unittest.TestCase):
    def test_the_text_of_the_body_in_paragraphs_and_items(self):
        page = ('<!DOCTYPE html><html><head><title>Not this</title><style>p { color: red; }</style></head>\n'
                '<body><main><h1>The title</h1><p class="x">One  two\n   three &amp; <code>four</code>&lt;5&gt;</p>'
                '<ul><li>first item</li>\n<li>second <b>item</b></li></ul><div>last</div></main></body></html>')
        self.assertEqual(statement.paragraphs(page),
                         ['The title', 'One two three & four<5>', BULLET + 'first item', BULLET + 'second item', 'last'])

    def test_what_a_hand_made_reader_gets_wrong(self):
        cases = [
            ('<body><!-- a > b --><p>after a comment</p></body>', ['after a comment'], 'a comment holding >'),
            ('<body><p title="a > b">quoted</p></body>', ['quoted'], 'an attribute holding >'),
            ('<body><p>&#8212; &#x2014; &mdash; &eacute;t&eacute;</p></body>', ['\u2014 \u2014 \u2014 \u00e9t\u00e9'],
             'numeric and named references'),
            ('<body><section>one</section><h4>two</h4><blockquote>three</blockquote></body>', ['one', 'two', 'three'],
             'every block stands apart'),
            ('<body><p>keep&nbsp;together</p></body>', ['keep\u00a0together'], 'a no-break space is no space'),
            ('<body><p>a<br>b</p><script>var x = "<p>";</script></body>', ['a', 'b'], 'a break; no script'),
        ]
        for page, expected, why in cases:
            with self.subTest(why):
                self.assertEqual(statement.paragraphs(page), expected)

    def test_the_shipped_statement_says_what_the_page_says(self):
        done = subprocess.run([sys.executable, SCRIPT, '--check', ROOT], capture_output=True, text=True)
        self.assertEqual(done.returncode, 0, done.stderr)


if __name__ == '__main__':
    unittest.main()
