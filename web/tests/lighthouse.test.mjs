// Lighthouse's audit of the page as a phone (its default, mobile form
// factor) and as a desktop (its desktop config), on the page served from
// 127.0.0.1 by the tests' own server, in Debian's Chromium launched by
// chrome-launcher headless with the tests' flags. Each fails below the
// scores a class needs (performance at least 0.95; accessibility, best
// practices and SEO 1), when the page moves as it loads (a cumulative
// layout shift of 0.1 or more) or, as a phone, when its first paint comes
// later than 1.2 s, naming the audits that cost it points.
//
// Performance is Lighthouse's simulated throttling: the page loads at full
// speed and Lighthouse works out from what it recorded how long a slow
// phone (or a desktop) on a throttled network would take. The network's
// part is the same in every run; the processor's grows with the machine's
// load, which can cost the phone its total blocking time, so a run that
// falls short is tried again (runs, below). docs/performance.md, "The page
// in Lighthouse", has the scores and their spread.
//
// Each run writes Lighthouse's report (QUEUE_LIGHTHOUSE/NAME.html, with
// every audit) and the page as it last saw it (QUEUE_SCREENSHOTS/lighthouse-NAME.jpg).
import assert from 'node:assert/strict';
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import * as chromeLauncher from 'chrome-launcher';
import lighthouse from 'lighthouse';
import desktopConfig from 'lighthouse/core/config/desktop-config.js';
import { chromiumFlags, chromiumPath, chromiumSandboxed, screenshotPath, setting, startServer } from './support.mjs';

// The least score of each category, and the layout shift to stay below.
const leastScores = { performance: 0.95, accessibility: 1, 'best-practices': 1, seo: 1 };
const largestShift = 0.1;

// The latest first contentful paint, in ms, of each form factor that has one:
// on the phone's slow network it is the time to send the page, which is
// what the page packs for after its first paint (web/assemble.mjs).
const formFactors = [
    { name: 'phone', config: undefined, latestPaint: 1200 },
    { name: 'desktop', config: desktopConfig },
];

let server;
before(async () => {
    server = await startServer();
});
after(() => server?.close());

// Lighthouse's result for the page in one form factor, in a Chromium of its
// own (a fresh profile), which is closed after it.
async function audit(config) {
    const chrome = await chromeLauncher.launch({
        chromePath: chromiumPath(),
        chromeFlags: ['--headless', ...(chromiumSandboxed ? [] : ['--no-sandbox']), ...chromiumFlags],
    });
    try {
        const result = await lighthouse(server.url, {
            port: chrome.port,
            output: 'html',
            logLevel: 'error',
            onlyCategories: Object.keys(leastScores),
        }, config);
        assert.ok(result, 'Lighthouse gave no result');
        return result;
    } finally {
        await chrome.kill();
    }
}

// The audits that count towards the scores of the categories checked.
const weighed = (lhr) => new Set(Object.keys(leastScores).flatMap((category) => lhr.categories[category].auditRefs
    .filter((reference) => reference.weight > 0).map((reference) => reference.id)));

// The audits that cost points: scored below 1, or not run (which leaves
// their category unscored).
function costlyAudits(lhr) {
    return [...weighed(lhr)].map((id) => lhr.audits[id]).filter((audit) => audit.score === null || audit.score < 1).map((audit) => {
        if (audit.scoreDisplayMode === 'error') return `${audit.id}: not run: ${audit.errorMessage}`;
        return `${audit.id}: ${audit.score}${audit.displayValue ? ` (${audit.displayValue})` : ''}, ${audit.title}`;
    });
}

// The audits that weigh nothing and that Lighthouse could not run: some of
// its diagnostics cannot read every trace of a Chromium newer than it.
function diagnosticsNotRun(lhr) {
    const counted = weighed(lhr);
    return Object.values(lhr.audits).filter((audit) => audit.scoreDisplayMode === 'error' && !counted.has(audit.id)).map((audit) => audit.id);
}

function keep(name, result) {
    const folder = setting('QUEUE_LIGHTHOUSE');
    mkdirSync(folder, { recursive: true });
    writeFileSync(join(folder, `${name}.html`), /** @type {string} */ (result.report));
    const shot = result.lhr.audits['final-screenshot']?.details;
    if (shot?.type === 'screenshot') writeFileSync(screenshotPath(`lighthouse-${name}.jpg`), Buffer.from(shot.data.split(',')[1], 'base64'));
}

// What falls short in one run: each category below its least score, a
// layout shift not below the largest, and a first paint later than the latest.
function shortfalls(lhr, latestPaint) {
    const below = Object.entries(leastScores)
        .filter(([category, least]) => !(lhr.categories[category].score >= least))
        .map(([category, least]) => `${category} ${lhr.categories[category].score}, below ${least}`);
    const shift = lhr.audits['cumulative-layout-shift'].numericValue;
    if (!(shift < largestShift)) below.push(`cumulative layout shift ${shift?.toFixed(3)}, not below ${largestShift}`);
    const paint = lhr.audits['first-contentful-paint'].numericValue;
    if (latestPaint !== undefined && !(paint <= latestPaint)) below.push(`first contentful paint ${paint?.toFixed(0)} ms, later than ${latestPaint} ms`);
    return below;
}

// A machine busy with other work can cost the simulated phone its total
// blocking time once, so a run that falls short is tried again, up to this
// many runs; a page that falls short in every one fails.
const runs = 3;

for (const { name, config, latestPaint } of formFactors) {
    const painted = latestPaint === undefined ? '' : `, first paints within ${latestPaint} ms`;
    test(`as a ${name}, the page scores at least ${leastScores.performance} for performance and 1 for the rest${painted}, and shifts less than ${largestShift}`, async (t) => {
        const failures = [];
        for (let run = 1; run <= runs; ++run) {
            const result = await audit(config);
            keep(name, result);
            const { lhr } = result;
            assert.equal(lhr.runtimeError, undefined, `Lighthouse could not audit the page: ${lhr.runtimeError?.message}`);
            const scores = Object.keys(leastScores).map((category) => `${category} ${lhr.categories[category].score}`);
            const shift = lhr.audits['cumulative-layout-shift'].numericValue;
            const costly = costlyAudits(lhr);
            const paint = lhr.audits['first-contentful-paint'].numericValue;
            t.diagnostic(`${name}, run ${run}: ${scores.join(', ')}; cumulative layout shift ${shift?.toFixed(3)}; first contentful paint ${paint?.toFixed(0)} ms`);
            for (const line of costly) t.diagnostic(`  ${line}`);
            for (const warning of lhr.runWarnings) t.diagnostic(`  warning: ${warning}`);
            const notRun = diagnosticsNotRun(lhr);
            if (notRun.length > 0) t.diagnostic(`  diagnostics not run, which weigh nothing: ${notRun.join(', ')}`);
            const below = shortfalls(lhr, latestPaint);
            if (below.length === 0) return;
            failures.push(`run ${run}: ${below.join('; ')}\n  the audits that cost points:\n    ${costly.join('\n    ')}`);
        }
        assert.fail(`as a ${name}, every run fell short:\n${failures.join('\n')}`);
    });
}
