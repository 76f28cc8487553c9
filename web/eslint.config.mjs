// ESLint for the page's JavaScript: the build script (assemble.mjs), the
// tests (tests/), the benchmark (bench/) and this file run in Node.js; the
// page's own modules (page/) run in the browser.
//
// The build's tools are installed into the build folder
// (web/tools/CMakeLists.txt), not beside this file, so the two packages
// below are required through NODE_PATH. The test web.lint runs, in effect:
//
//   cd web && NODE_PATH=../build/web/web/tools/node_modules \
//       node ../build/web/web/tools/node_modules/eslint/bin/eslint.js --config eslint.config.mjs --max-warnings 0 .
import { createRequire } from 'node:module';
import { dirname } from 'node:path';
import { fileURLToPath } from 'node:url';

const require = createRequire(import.meta.url);
const js = require('@eslint/js');
const globals = require('globals');

// Given --config, ESLint reads the patterns below from the folder it runs
// in and ignores every file outside it; each is read from this folder
// instead (basePath), so that it runs alike from here and from the
// project's folder.
const here = dirname(fileURLToPath(import.meta.url));

export default [
    {
        linterOptions: { reportUnusedDisableDirectives: 'error' },
    },
    {
        ...js.configs.recommended,
        files: ['**/*.js', '**/*.mjs'],
    },
    {
        files: ['**/*.js', '**/*.mjs'],
        rules: {
            // A name left out of an object by destructuring the rest, as
            // ({ heading, ...rest }) => rest, is the point, not an oversight.
            'no-unused-vars': ['error', { ignoreRestSiblings: true }],
            eqeqeq: 'error',
        },
    },
    {
        files: ['*.mjs'],
        languageOptions: {
            ecmaVersion: 'latest',
            sourceType: 'module',
            globals: globals.node,
        },
    },
    // The tests and the benchmark run in Node.js, but the functions they hand
    // to page.evaluate run in the page: both sets of names are theirs.
    {
        files: ['tests/**/*.mjs', 'bench/**/*.mjs'],
        languageOptions: {
            ecmaVersion: 'latest',
            sourceType: 'module',
            globals: { ...globals.node, ...globals.browser },
        },
    },
    {
        files: ['page/**/*.js'],
        languageOptions: {
            ecmaVersion: 'latest',
            sourceType: 'module',
            globals: globals.browser,
        },
        rules: {
            // The page makes its elements and sets their text; it never
            // parses markup, so that no text from a link or a catalogue can
            // become markup.
            'no-restricted-properties': ['error',
                ...['innerHTML', 'outerHTML', 'insertAdjacentHTML'].map((property) => ({
                    property, message: 'make the elements and set their textContent instead',
                })),
                { object: 'document', property: 'write', message: 'make the elements and set their textContent instead' },
                { object: 'document', property: 'writeln', message: 'make the elements and set their textContent instead' },
            ],
            // Each function of the page one thing, small enough to read
            // whole: at most 150 lines of code, and at most 20 paths through
            // it (every branch, loop, && and ?. counts one).
            'max-lines-per-function': ['error', { max: 150, skipBlankLines: true, skipComments: true }],
            complexity: ['error', 20],
        },
    },
].map((config) => ({ basePath: here, ...config }));
