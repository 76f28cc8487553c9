// Practice: predict before you see. With practice on, an operation asked
// for on the page does not run at once: the learner first says what it will
// do (refused or not; for a put the slot written, for a get the value, and
// first, last and count after; for print how many slots it lists as
// removed and as never written), then the operation runs in the engine and
// its answer stands beside the prediction, with the rule that fired. The
// right answer is always the engine's row; nothing is worked out here.
//
// An exercise is a link: a scenario to start from (ops) and the operations
// to predict (practice), e.g. #capacity=3&ops=put+1,put+2&practice=put+3,put+4.
'use strict';

// The page's side (page.js): run(words) runs an operation and returns the
// engine's answer; ruleTitle(rule) says the rule in words; announce(text)
// tells a screen reader; copy(text, element, what) puts a text on the
// clipboard; scenario() gives the capacity, the operations and the step in view.
window.createPractice = (page) => {
    const byId = (id) => document.getElementById(id);

    // Each exercise covers a rule or two; together they cover every rule of
    // put and get, capacity 1, and print's listing of the slots.
    const exercises = [
        { title: 'The first puts of a fresh queue', capacity: 4, ops: [], practice: ['put 5', 'put 6', 'get'] },
        { title: 'The wrap: last crosses from the final slot to slot 0', capacity: 3, ops: ['put 1', 'put 2', 'get'], practice: ['put 3', 'put 4'] },
        { title: 'Full: a put that is refused', capacity: 3, ops: ['put 1', 'put 2', 'put 3'], practice: ['put 4', 'get', 'put 4'] },
        { title: 'Empty: a get that is refused', capacity: 3, ops: ['put 1'], practice: ['get', 'get'] },
        { title: 'first wraps too', capacity: 3, ops: ['put 1', 'put 2', 'put 3', 'get', 'get', 'put 4'], practice: ['get', 'get'] },
        { title: 'Drained: the restart at slot 0', capacity: 4, ops: ['put 1', 'put 2', 'put 3', 'get', 'get'], practice: ['get', 'put 9'] },
        { title: 'Capacity 1: one slot, always full or empty', capacity: 1, ops: [], practice: ['put 1', 'put 2', 'get', 'put 3'] },
        { title: 'print: slots removed and never written', capacity: 5, ops: ['put 1', 'put 2', 'put 3', 'get'], practice: ['print', 'get', 'print'] },
    ];

    // What the learner predicts for each kind of operation, and where the
    // engine's row holds the answer.
    const held = (row, state) => row.slots.filter((slot) => slot.state === state).length;
    const questions = {
        outcome: { label: 'It is', engine: (row) => (row.accepted ? 'done' : 'refused') },
        slot: { label: 'Slot written', engine: (row) => row.slot, onlyIfDone: true },
        value: { label: 'Value returned', engine: (row) => row.value, onlyIfDone: true },
        first: { label: 'first after', engine: (row) => row.first },
        last: { label: 'last after', engine: (row) => row.last },
        count: { label: 'count after', engine: (row) => row.count },
        removed: { label: 'Slots listed as removed', engine: (row) => held(row, 'removed') },
        never: { label: 'Slots never written', engine: (row) => held(row, 'never-written') },
    };
    const asked = {
        put: ['outcome', 'slot', 'first', 'last', 'count'],
        get: ['outcome', 'value', 'first', 'last', 'count'],
        print: ['count', 'removed', 'never'],
    };

    let on = false;
    let pending = null; // the operation's words while its prediction is asked for
    let exercise = null; // { title, practice, next, right } while one runs
    const score = { right: 0, made: 0 };

    const kindOf = (words) => words.split(' ')[0];

    function setOn(value) {
        on = value;
        byId('practise').setAttribute('aria-pressed', String(on));
        document.body.classList.toggle('practising', on);
        if (!on) {
            pending = null;
            exercise = null;
            byId('prediction').hidden = true;
        }
        drawScore();
    }

    // The form for one operation: the outcome as two choices, each number
    // as a field of its own.
    function ask(words) {
        // Another operation than the exercise's next leaves the exercise.
        if (exercise && words !== exercise.practice[exercise.next]) exercise = null;
        pending = words;
        const form = byId('prediction');
        byId('prediction-legend').textContent = exercise
            ? `${exercise.title}, ${exercise.next + 1} of ${exercise.practice.length}: what will ${words} do?`
            : `What will ${words} do?`;
        const kind = kindOf(words);
        for (const [name] of Object.entries(questions)) {
            byId(`predict-${name}-part`).hidden = !asked[kind].includes(name);
        }
        for (const input of form.querySelectorAll('input[type="text"]')) input.value = '';
        for (const input of form.querySelectorAll('input[type="radio"]')) input.checked = false;
        byId('prediction-problem').textContent = '';
        byId('verdict').hidden = true;
        form.hidden = false;
        form.querySelector('.predict-part:not([hidden]) input').focus();
    }

    // The learner's answers, or the name of the first one left out.
    function readPrediction() {
        const prediction = {};
        for (const name of asked[kindOf(pending)]) {
            const doneOnly = questions[name].onlyIfDone;
            if (name === 'outcome') {
                const chosen = byId('prediction').querySelector('input[name="outcome"]:checked');
                if (!chosen) return { missing: 'whether it is done or refused' };
                prediction.outcome = chosen.value;
            } else if (!(doneOnly && prediction.outcome === 'refused')) {
                const text = byId(`predict-${name}`).value.trim();
                if (!/^-?\d+$/.test(text)) return { missing: questions[name].label.toLowerCase(), field: `predict-${name}` };
                prediction[name] = Number(text);
            }
        }
        return { prediction };
    }

    // Runs the operation and sets the engine's answer beside the prediction.
    function check() {
        const { prediction, missing, field } = readPrediction();
        if (!prediction) {
            byId('prediction-problem').textContent = `Say ${missing} first.`;
            if (field) byId(field).focus();
            return;
        }
        const words = pending;
        const reply = page.run(words, { keepAddress: exercise !== null });
        if (reply.refusal) return; // the page shows why it did not run
        pending = null;
        byId('prediction').hidden = true;
        const marks = judge(words, prediction, reply.row);
        const right = marks.every((mark) => mark.right);
        score.made += 1;
        if (right) score.right += 1;
        if (exercise) {
            exercise.next += 1;
            if (right) exercise.right += 1;
        }
        drawVerdict(words, marks, right, reply.row);
        drawScore();
    }

    // Each question's prediction beside the engine's answer. A slot or a
    // value is asked only of an operation that is done.
    function judge(words, prediction, row) {
        const done = row.accepted;
        return asked[kindOf(words)]
            .filter((name) => !(questions[name].onlyIfDone && !done))
            .map((name) => {
                const engine = questions[name].engine(row);
                const you = prediction[name];
                return { name, label: questions[name].label, you: you ?? 'not said', engine, right: you === engine };
            });
    }

    // The verdict as a table, a row a question: what the learner said, what
    // the engine did, and the mark in words.
    function drawVerdict(words, marks, right, row) {
        byId('verdict-caption').textContent = `${words}: ${right ? 'all right' : 'not all right'}`;
        byId('verdict-body').replaceChildren(...marks.map((mark) => {
            const line = document.createElement('tr');
            const question = document.createElement('th');
            question.scope = 'row';
            question.textContent = mark.label;
            line.append(question);
            for (const text of [String(mark.you), String(mark.engine), mark.right ? '✓ right' : '✗ not right']) {
                const cell = document.createElement('td');
                cell.textContent = text;
                line.append(cell);
            }
            line.lastChild.className = mark.right ? 'right' : 'wrong';
            return line;
        }));
        byId('verdict-rule').textContent = row.rule ? `The rule that fired: ${page.ruleTitle(row.rule)}` : 'print changes nothing.';
        const next = exercise?.practice[exercise.next];
        byId('next-prediction').hidden = !next;
        byId('next-prediction').textContent = next ? `Next: ${next}` : '';
        byId('exercise-end').textContent = exercise && !next
            ? `Exercise done: ${exercise.right} of ${exercise.practice.length} right.` : '';
        byId('verdict').hidden = false;
        page.announce(`${words}: ${right ? 'your prediction was right' : 'not all of your prediction was right'}. ${marks
            .map((mark) => `${mark.label}: you said ${mark.you}, the engine ${mark.engine}`).join('; ')}. ${byId('verdict-rule').textContent} ${byId('exercise-end').textContent}`);
        if (next) byId('next-prediction').focus();
    }

    function drawScore() {
        byId('practice-score').textContent = on
            ? `Score: ${score.right} of ${score.made} prediction${score.made === 1 ? '' : 's'} right` : '';
    }

    // The link of an exercise: the operations up to the step in view as the
    // scenario, those after it to predict; at the last step, all of them
    // from a fresh queue.
    function exerciseFragment(capacity, operations, step) {
        const join = (list) => list.map((words) => words.replace(' ', '+')).join(',');
        const [ops, practice] = step < operations.length
            ? [operations.slice(0, step), operations.slice(step)] : [[], operations];
        return `capacity=${capacity}${ops.length ? `&ops=${join(ops)}` : ''}&practice=${join(practice)}`;
    }

    function drawExercises() {
        const base = location.href.replace(/#.*$/, '');
        byId('exercise-list').replaceChildren(...exercises.map((item) => {
            const entry = document.createElement('li');
            const link = document.createElement('a');
            link.href = `${base}#${exerciseFragment(item.capacity, [...item.ops, ...item.practice], item.ops.length)}`;
            link.textContent = item.title;
            entry.append(link);
            return entry;
        }));
    }

    // An exercise's link, once its scenario is loaded: practice goes on and
    // the first prediction is asked for.
    function startExercise(practice) {
        const known = exercises.find((item) => item.practice.join() === practice.join());
        setOn(true);
        exercise = { title: known ? known.title : 'from a link', practice, next: 0, right: 0 };
        drawScore();
        ask(practice[0]);
    }

    function connect() {
        byId('practise').addEventListener('click', () => setOn(!on));
        byId('prediction').addEventListener('submit', (event) => {
            event.preventDefault();
            check();
        });
        byId('prediction-cancel').addEventListener('click', () => {
            pending = null;
            byId('prediction').hidden = true;
        });
        byId('next-prediction').addEventListener('click', () => ask(exercise.practice[exercise.next]));
        byId('copy-exercise').addEventListener('click', () => {
            const { capacity, operations, step } = page.scenario();
            const link = `${location.href.replace(/#.*$/, '')}#${exerciseFragment(capacity, operations, step)}`;
            byId('exercise-link').textContent = link;
            page.copy(link, byId('exercise-link'), 'link');
        });
        drawExercises();
    }

    connect();
    return {
        get on() { return on; },
        ask,
        startExercise,
        // A new scenario that is not an exercise ends the one that ran.
        leaveExercise() {
            exercise = null;
            pending = null;
            byId('prediction').hidden = true;
            byId('verdict').hidden = true;
            drawScore();
        },
    };
};
