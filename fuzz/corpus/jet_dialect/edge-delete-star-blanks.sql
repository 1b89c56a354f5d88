DELETE  *
	FROM [cat_scores] WHERE name = 'it''s No';